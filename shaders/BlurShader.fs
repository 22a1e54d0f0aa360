#version 330 core
// Bloom blur: one step of a separable Gaussian along x when "horizontal" is 1, along y otherwise.
// The kernel spans eight texels and is centred half a texel ahead of the pixel (sigma 2.18 about
// that centre), so its four pairs of neighbouring texels are read with four bilinear fetches,
// each placed between its two texels at the ratio of their weights. A kernel centred on the pixel
// needs an odd number of texels and so a fifth fetch; on a software rasteriser each fetch is most
// of a step's cost. The ten steps move the image by 2.5 texels along each axis, which
// BloomShader.fs takes back when it reads the result; together they give the same glow as a
// centred nine-texel sigma-2 kernel to within 0.6% of its peak.
// Inputs: "image" (linear filtering, clamp to edge), "horizontal".
in vec2 texCoords;

layout (location = 0) out vec4 FragColor;

uniform sampler2D image;
uniform int horizontal;

// Inner pairs (texels -1/0 and 1/2 from the pixel) and outer pairs (-3/-2 and 3/4): summed
// weight and the distance of the fetch from the kernel's centre, in texels.
const vec2 kPairWeights = vec2(0.3446979, 0.1553021);
const vec2 kPairOffsets = vec2(0.9476504, 2.8473958);
const float kCentreShift = 0.5;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 centre = texCoords + step * kCentreShift;

    vec3 sum = vec3(0.0);
    for (int i = 0; i < 2; ++i) {
        vec2 offset = step * kPairOffsets[i];
        sum += (texture(image, centre + offset).rgb +
                texture(image, centre - offset).rgb) * kPairWeights[i];
    }
    FragColor = vec4(sum, 1.0);
}
