#version 330 core
// Floor shader set for the benchmark: world position only.
layout (location = 0) in vec3 aPos;
uniform mat4 model;
void main() { gl_Position = model * vec4(aPos, 1.0); }
