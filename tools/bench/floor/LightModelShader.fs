#version 330 core
// Floor shader set for the benchmark: constant outputs to both HDR attachments.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;
void main() { FragColor = vec4(0.5, 0.5, 0.5, 1.0); BrightColor = vec4(0.0, 0.0, 0.0, 1.0); }
