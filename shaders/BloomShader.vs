#version 330 core
// Bloom composite, vertex stage: the full-screen quad, and where to read "bloomBlur": the blur's
// steps each read ahead, which leaves its result "blurShift" texels back along both axes. The
// quad has no perspective to correct, so the coordinates are interpolated without it, which a
// software rasteriser does with less work per pixel.
// Inputs: attributes 0 (position) and 1 (texture coordinates), "bloomBlur", "blurShift".
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

noperspective out vec2 bloomCoords;

uniform sampler2D bloomBlur;
uniform float blurShift;

void main()
{
    bloomCoords = aTexCoords - blurShift / vec2(textureSize(bloomBlur, 0));
    gl_Position = vec4(aPos, 1.0);
}
