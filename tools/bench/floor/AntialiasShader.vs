#version 330 core
// Floor shader set for the benchmark: the full-screen quad.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;
void main() { gl_Position = vec4(aPos, 1.0); }
