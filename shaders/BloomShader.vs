#version 330 core
// Bloom composite, vertex stage: the full-screen quad as given. Inputs: attributes 0 (position)
// and 1 (texture coordinates).
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 texCoords;

void main()
{
    texCoords = aTexCoords;
    gl_Position = vec4(aPos, 1.0);
}
