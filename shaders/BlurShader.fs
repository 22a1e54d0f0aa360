#version 330 core
// Bloom blur: one step of a separable Gaussian (sigma 2 texels, nine texels wide) along x when
// "horizontal" is 1, along y otherwise. Each pair of neighbouring texels is read with one
// bilinear fetch placed between them at the ratio of their weights, so nine texels cost five
// fetches. Inputs: "image" (linear filtering, clamp to edge), "horizontal".
in vec2 texCoords;

layout (location = 0) out vec4 FragColor;

uniform sampler2D image;
uniform int horizontal;

const float kCentreWeight = 0.2041637;
// Texels 1 and 2, then 3 and 4, on each side: summed weight and the offset between them.
const vec2 kPairWeights = vec2(0.3040054, 0.0939128);
const vec2 kPairOffsets = vec2(1.4073334, 3.2942150);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);

    vec3 sum = texture(image, texCoords).rgb * kCentreWeight;
    for (int i = 0; i < 2; ++i) {
        vec2 offset = step * kPairOffsets[i];
        sum += (texture(image, texCoords + offset).rgb +
                texture(image, texCoords - offset).rgb) * kPairWeights[i];
    }
    FragColor = vec4(sum, 1.0);
}
