#version 330 core
// Light cube: an unlit emitter, drawn in the light's colour so the viewer sees where the light
// is. The scene output carries exactly the light's colour; the bright-parts output carries it
// boosted (kGlowGain), so that the bloom blur spreads a visible glow around the cube whatever
// the bloom threshold of the lit surfaces.
// Cost: two constant writes per pixel.
// Plainer: tools/bench/textbook/LightModelShader.fs (all of the colour bright, no boost).
// Inputs: "lightColor".
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform vec3 lightColor;

const float kGlowGain = 4.0;

void main()
{
    FragColor = vec4(lightColor, 1.0);
    BrightColor = vec4(lightColor * kGlowGain, 1.0);
}
