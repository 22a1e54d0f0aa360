#version 330 core
// Bloom blur: one step of a separable blur along x when "horizontal" is 1, along y otherwise, as
// the mean of two bilinear fetches placed by BlurShader.vs. A software rasteriser pays per fetch,
// so a step takes two: each reads a pair of texels along the axis, and, being half a texel ahead
// across it, a pair of rows, so the steps of the other axis smooth what the sparse steps of this
// one leave. The pass alternates two fetch distances and sends the composite how far the leads
// moved the image.
noperspective in vec2 midCoords;
flat in vec2 reach;

layout (location = 0) out vec4 FragColor;

uniform sampler2D image;

void main()
{
    vec3 sum = texture(image, midCoords - reach).rgb + texture(image, midCoords + reach).rgb;
    FragColor = vec4(0.5 * sum, 1.0);
}
