#version 330 core
// Textbook comparison set: stores the radial distance from the light over "farPlane".
in vec3 worldPos;

uniform vec3 lightPos;
uniform float farPlane;

void main()
{
    gl_FragDepth = length(worldPos - lightPos) / farPlane;
}
