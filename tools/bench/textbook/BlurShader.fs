#version 330 core
// Textbook comparison set: one step of a separable five-tap Gaussian (binomial weights 1 4 6 4 1
// over 16), centred on the pixel, along x when "horizontal" is 1 and along y otherwise.
in vec2 texCoords;

out vec4 FragColor;

uniform sampler2D image;
uniform int horizontal;

const float kWeights[3] = float[](0.375, 0.25, 0.0625);

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 sum = texture(image, texCoords).rgb * kWeights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(image, texCoords + step * float(i)).rgb * kWeights[i];
        sum += texture(image, texCoords - step * float(i)).rgb * kWeights[i];
    }
    FragColor = vec4(sum, 1.0);
}
