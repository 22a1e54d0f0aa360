#version 330 core
// Textbook comparison set: the full-screen quad as given.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;
out vec2 texCoords;
void main()
{
    texCoords = aTexCoords;
    gl_Position = vec4(aPos, 1.0);
}
