#version 330 core
// Sky: the sky cube map's colour along the interpolated cube direction, with its bright parts
// for the bloom (the sky images are low dynamic range, so only near-white sky contributes). The
// sky images are sRGB-encoded like the material images and are decoded the same way, so the sky
// shows the colours it was painted in. While the environment capture draws ("encodeForProbe" 1)
// the colour is stored in the probe's 8-bit encoding; the sky pass sets it back to 0.
// Cost: one cube-map fetch per pixel.
// Plainer: tools/bench/textbook/SkyboxShader.fs (no sRGB decode, a hard brightness threshold).
// Inputs: "skybox" (cube map, unit 1), "encodeForProbe".
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in vec3 skyDirection;

uniform samplerCube skybox;
uniform int encodeForProbe;

#include "common/srgb.glsl"
#include "common/brightPart.glsl"
#include "common/probeEncoding.glsl"

void main()
{
    vec3 color = srgbToLinear(texture(skybox, skyDirection).rgb);
    FragColor = vec4(encodeForProbe == 1 ? encodeProbe(color) : color, 1.0);
    BrightColor = vec4(brightPart(color), 1.0);
}
