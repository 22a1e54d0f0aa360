#version 330 core
// Light cube: plain transform of the Mesh positions (attribute 0); nothing else is needed for
// an unlit emissive surface. Inputs: "model", "view", "projection".
layout (location = 0) in vec3 aPos;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

void main()
{
    gl_Position = projection * view * model * vec4(aPos, 1.0);
}
