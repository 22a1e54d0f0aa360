#version 330 core
// Bloom blur, vertex stage: the full-screen quad, with the two texture coordinates the fragment
// stage reads worked out once per vertex instead of once per pixel. Each fetch sits
// "tapDistance" texels to either side of the pixel along the step's axis ("horizontal" 1: x) and
// "lead" texels ahead across it. Inputs: attributes 0 (position) and 1 (texture coordinates),
// "image", "horizontal", "tapDistance", "lead".
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 beforeCoords;
out vec2 afterCoords;

uniform sampler2D image;
uniform int horizontal;
uniform float tapDistance;
uniform float lead;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 along = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 centre = aTexCoords + (texel - along) * lead;
    beforeCoords = centre - along * tapDistance;
    afterCoords = centre + along * tapDistance;
    gl_Position = vec4(aPos, 1.0);
}
