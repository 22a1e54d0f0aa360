#version 330 core
// Point-light shadow pass, vertex stage: takes each vertex to world space; the geometry stage
// projects it into the six cube faces. Inputs: attribute 0 (position), "model".
layout (location = 0) in vec3 aPos;

uniform mat4 model;

void main()
{
    gl_Position = model * vec4(aPos, 1.0);
}
