#version 330 core
// Bloom blur, vertex stage: the full-screen quad, and where the fragment stage's two fetches go,
// worked out once per vertex: the point midway between them, "lead" texels ahead across the
// step's axis ("horizontal" 1: x), and the reach from there to each fetch, "tapDistance" texels
// along the axis.
// Cost: a software rasteriser pays for every interpolated value at every pixel, so the midpoint
// is interpolated without perspective (the quad has none to correct) and the reach, the same
// everywhere, not at all.
// Plainer: tools/bench/textbook/BlurShader.vs (the quad as given).
// Inputs: attributes 0 (position) and 1 (texture coordinates), "image", "horizontal",
// "tapDistance", "lead".
#include "common/fullScreenQuad.vs.glsl"

noperspective out vec2 midCoords;
flat out vec2 reach;

uniform sampler2D image;
uniform int horizontal;
uniform float tapDistance;
uniform float lead;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 along = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    midCoords = aTexCoords + (texel - along) * lead;
    reach = along * tapDistance;
    gl_Position = quadCorner();
}
