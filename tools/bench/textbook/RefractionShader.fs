#version 330 core
// Textbook comparison set: the environment cube map along the refracted view ray.
in vec3 worldPos;
in vec3 worldNormal;

layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform vec3 cameraPos;
uniform float ratio;
uniform samplerCube cubemap;

void main()
{
    vec3 incident = normalize(worldPos - cameraPos);
    vec3 colour = texture(cubemap, refract(incident, normalize(worldNormal), ratio)).rgb;
    FragColor = vec4(colour, 1.0);
    float luminance = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = vec4(luminance > 1.0 ? colour : vec3(0.0), 1.0);
}
