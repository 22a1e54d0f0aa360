#version 330 core
// Floor shader set for the benchmark: a constant colour.
out vec4 FragColor;
void main() { FragColor = vec4(0.0, 0.0, 0.0, 1.0); }
