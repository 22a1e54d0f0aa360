#version 330 core
// Textbook comparison set: the sky cube map along the direction; bright where luminance passes 1.
in vec3 direction;

layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform samplerCube skybox;

void main()
{
    vec3 colour = texture(skybox, direction).rgb;
    FragColor = vec4(colour, 1.0);
    float luminance = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = vec4(luminance > 1.0 ? colour : vec3(0.0), 1.0);
}
