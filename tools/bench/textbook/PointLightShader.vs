#version 330 core
// Textbook comparison set: world position; the geometry stage draws into the cube faces.
layout (location = 0) in vec3 aPos;

uniform mat4 model;

void main()
{
    gl_Position = model * vec4(aPos, 1.0);
}
