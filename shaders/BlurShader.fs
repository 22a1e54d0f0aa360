#version 330 core
// Bloom blur: one step of a separable blur, along x when "horizontal" is 1, along y otherwise.
// Separable means a blur along rows then along columns gives the blur over a square at a
// fraction of the reads; the pass alternates the axes over ten steps, so the bright parts spread
// wide. A step is the mean of two bilinear fetches placed by BlurShader.vs: a fetch between two
// texels reads both, mixed by the texture unit, so each fetch averages a pair of texels along
// the axis and, being half a texel ahead across it, a pair of rows; the steps of the other axis
// smooth what the sparse steps of this one leave.
// Cost: a software rasteriser pays per fetch, so a step takes two. The pass alternates two fetch
// distances and sends the composite how far the leads moved the image.
// Plainer: tools/bench/textbook/BlurShader.fs (a five-tap Gaussian centred on each pixel).
// Inputs: "image" (the bright parts, or the previous step's result), the fetch points above.
noperspective in vec2 midCoords;
flat in vec2 reach;

layout (location = 0) out vec4 FragColor;

uniform sampler2D image;

void main()
{
    vec3 sum = texture(image, midCoords - reach).rgb + texture(image, midCoords + reach).rgb;
    FragColor = vec4(0.5 * sum, 1.0);
}
