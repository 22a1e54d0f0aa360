#version 330 core
// Sky colour from the sky cube map along the interpolated cube direction. The sky images are
// low dynamic range, so the bright-parts output only receives sky that passes the common bloom
// threshold (in practice none). Inputs: "skybox" (cube map, unit 1).
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in vec3 skyDirection;

uniform samplerCube skybox;

const vec3 kLuminanceWeights = vec3(0.2126, 0.7152, 0.0722);
const float kBloomThreshold = 1.0;

void main()
{
    vec3 colour = texture(skybox, skyDirection).rgb;
    FragColor = vec4(colour, 1.0);
    float brightness = dot(colour, kLuminanceWeights);
    BrightColor = brightness > kBloomThreshold ? vec4(colour, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
