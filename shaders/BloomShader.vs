#version 330 core
// Bloom composite, vertex stage: the full-screen quad, and where the fragment stage reads the
// blurred bright parts. Each blur step reads a little ahead, so the blur's result lies
// "blurShift" texels back along both axes, and the lookup is shifted back to match.
// Cost: the quad has no perspective to correct, so the coordinates are interpolated without it,
// which a software rasteriser does with less work per pixel.
// Plainer: tools/bench/textbook/BloomShader.vs (the quad as given).
// Inputs: attributes 0 (position) and 1 (texture coordinates), "bloomBlur", "blurShift".
#include "common/fullScreenQuad.vs.glsl"

noperspective out vec2 bloomCoords;

uniform sampler2D bloomBlur;
uniform float blurShift;

void main()
{
    bloomCoords = aTexCoords - blurShift / vec2(textureSize(bloomBlur, 0));
    gl_Position = quadCorner();
}
