#version 330 core
// Sky colour from the sky cube map along the interpolated cube direction, with its bright parts
// for the bloom (the sky images are low dynamic range, so only near-white sky contributes).
// Inputs: "skybox" (cube map, unit 1).
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in vec3 skyDirection;

uniform samplerCube skybox;

const float kBloomThreshold = 1.0;
const float kBloomKnee = 0.5;

// Same soft-knee curve as the lit room's: the composite takes this share back out of each pixel
// before adding the blurred spread, so it must match BloomShader.fs.
vec3 brightPart(vec3 colour)
{
    float brightness = max(colour.r, max(colour.g, colour.b));
    float soft = clamp(brightness - kBloomThreshold + kBloomKnee, 0.0, 2.0 * kBloomKnee);
    soft = soft * soft / (4.0 * kBloomKnee);
    float share = max(soft, brightness - kBloomThreshold) / max(brightness, 1e-4);
    return colour * share;
}

void main()
{
    vec3 colour = texture(skybox, skyDirection).rgb;
    FragColor = vec4(colour, 1.0);
    BrightColor = vec4(brightPart(colour), 1.0);
}
