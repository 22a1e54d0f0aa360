#version 330 core
// Textbook comparison set: the cube's position as the sky direction, pinned to the far plane.
layout (location = 0) in vec3 aPos;

uniform mat4 view;
uniform mat4 projection;

out vec3 direction;

void main()
{
    direction = aPos;
    gl_Position = (projection * view * vec4(aPos, 1.0)).xyww;
}
