#version 330 core
// Light cube, vertex stage: the plain model, view and projection transform of the Mesh positions
// (attribute 0); an unlit emissive surface needs nothing else.
// Plainer: none; tools/bench/textbook/LightModelShader.vs is the same transform.
// Inputs: "model", "view", "projection".
layout (location = 0) in vec3 aPos;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

void main()
{
    gl_Position = projection * view * model * vec4(aPos, 1.0);
}
