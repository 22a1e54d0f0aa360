#version 330 core
// Textbook comparison set: per-pixel Phong lighting (ambient, Lambert diffuse, a specular lobe
// around the mirrored light ray scaled by the specular map) with a tangent-space normal map, and
// a percentage-closer shadow of twenty taps, every one taken for every lit pixel: offsets toward
// the corners and edge midpoints of a cube around the light direction, each a filtered
// comparison against the radial distance that this set's shadow pass stores. Bright parts: the
// whole colour where its luminance passes 1.
in vec3 worldPos;
in vec2 uv;
in mat3 tangentFrame;

layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform sampler2D texture_diffuse;
uniform sampler2D texture_specular;
uniform sampler2D texture_normal;
uniform samplerCubeShadow depthMap;
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform vec3 viewPos;
uniform float farPlane;
uniform int useNormalMapping;

const float kAmbient = 0.05;
const float kLightPower = 8.0;
const float kShininess = 32.0;
const float kShadowSpread = 0.015;  // tap offset per metre from the light
const float kShadowBias = 0.04;     // metres
const int kShadowTaps = 20;
const vec3 kShadowOffsets[kShadowTaps] = vec3[](
    vec3(1, 1, 1), vec3(1, 1, -1), vec3(1, -1, 1), vec3(1, -1, -1),
    vec3(-1, 1, 1), vec3(-1, 1, -1), vec3(-1, -1, 1), vec3(-1, -1, -1),
    vec3(1, 1, 0), vec3(1, -1, 0), vec3(-1, 1, 0), vec3(-1, -1, 0),
    vec3(1, 0, 1), vec3(1, 0, -1), vec3(-1, 0, 1), vec3(-1, 0, -1),
    vec3(0, 1, 1), vec3(0, 1, -1), vec3(0, -1, 1), vec3(0, -1, -1));

float litShare(vec3 fromLight)
{
    float dist = length(fromLight);
    float reference = (dist - kShadowBias) / farPlane;
    float spread = dist * kShadowSpread;
    float lit = 0.0;
    for (int i = 0; i < kShadowTaps; ++i)
        lit += texture(depthMap, vec4(fromLight + kShadowOffsets[i] * spread, reference));
    return lit / float(kShadowTaps);
}

void main()
{
    vec3 albedo = pow(texture(texture_diffuse, uv).rgb, vec3(2.2));
    vec3 normal = normalize(tangentFrame[2]);
    if (useNormalMapping == 1)
        normal = normalize(tangentFrame * (texture(texture_normal, uv).rgb * 2.0 - 1.0));

    vec3 toLight = lightPos - worldPos;
    float dist = length(toLight);
    vec3 lightDir = toLight / dist;
    vec3 viewDir = normalize(viewPos - worldPos);
    float diffuse = max(dot(normal, lightDir), 0.0);
    float specular = pow(max(dot(viewDir, reflect(-lightDir, normal)), 0.0), kShininess) *
                     texture(texture_specular, uv).r;
    vec3 radiance = lightColor * kLightPower / (1.0 + dist * dist);

    vec3 colour = kAmbient * albedo * lightColor +
                  litShare(worldPos - lightPos) * (diffuse * albedo + specular) * radiance;
    FragColor = vec4(colour, 1.0);
    float luminance = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = vec4(luminance > 1.0 ? colour : vec3(0.0), 1.0);
}
