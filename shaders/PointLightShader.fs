#version 330 core
// Point-light shadow pass, fragment stage: stores the distance from the light divided by
// "farPlane", the linear depth that LightingDepthNormalShader compares against through its
// shadow sampler. Inputs: interpolated world position, "lightPos", "farPlane".
in vec3 worldPos;

uniform vec3 lightPos;
uniform float farPlane;

void main()
{
    gl_FragDepth = length(worldPos - lightPos) / farPlane;
}
