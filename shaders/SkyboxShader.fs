#version 330 core
// Sky colour from the sky cube map along the interpolated cube direction, with its bright parts
// for the bloom (the sky images are low dynamic range, so only near-white sky contributes).
// Inputs: "skybox" (cube map, unit 1).
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in vec3 skyDirection;

uniform samplerCube skybox;

#include "common/brightPart.glsl"

void main()
{
    vec3 color = texture(skybox, skyDirection).rgb;
    FragColor = vec4(color, 1.0);
    BrightColor = vec4(brightPart(color), 1.0);
}
