#version 330 core
// Bloom composite and tone mapping, the one place where HDR values reach display range.
// Bloom moves a share of the bright parts' energy into their blurred spread (what the blur adds
// around a bright pixel is taken from the pixel itself), then "exposure", the ACES filmic curve
// (Narkowicz's fit), the exact sRGB encode and a half-step dither against banding in dark
// gradients. The blur leaves its result 2.5 texels off along each axis (BlurShader.fs), so
// "bloomBlur" is read that far back. Inputs: "scene" (HDR scene), "bloomBlur" (blurred bright
// parts), "bloom" (0 or 1), "exposure". The bright-part curve must match the one in
// LightingDepthNormalShader.fs.
in vec2 texCoords;

layout (location = 0) out vec4 FragColor;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float exposure;

const float kBloomStrength = 0.6;
const float kBloomThreshold = 1.0;
const float kBloomKnee = 0.5;
const float kAcesInputScale = 0.6;
const float kDitherAmplitude = 1.0 / 255.0;
const float kBlurShiftTexels = 2.5;   // five steps per axis of BlurShader.fs's half-texel lead

vec3 brightPart(vec3 colour)
{
    float brightness = max(colour.r, max(colour.g, colour.b));
    float soft = clamp(brightness - kBloomThreshold + kBloomKnee, 0.0, 2.0 * kBloomKnee);
    soft = soft * soft / (4.0 * kBloomKnee);
    float share = max(soft, brightness - kBloomThreshold) / max(brightness, 1e-4);
    return colour * share;
}

vec3 acesFilmic(vec3 x)
{
    x *= kAcesInputScale;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 linearToSrgb(vec3 c)
{
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// Interleaved gradient noise: a per-pixel value in [0, 1) with no visible pattern.
float gradientNoise(vec2 pixel)
{
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}

void main()
{
    vec3 colour = texture(scene, texCoords).rgb;
    if (bloom == 1) {
        vec2 shift = kBlurShiftTexels / vec2(textureSize(bloomBlur, 0));
        vec3 spread = texture(bloomBlur, texCoords - shift).rgb;
        colour = max(colour + kBloomStrength * (spread - brightPart(colour)), vec3(0.0));
    }
    vec3 display = linearToSrgb(acesFilmic(colour * exposure));
    display += (gradientNoise(gl_FragCoord.xy) - 0.5) * kDitherAmplitude;
    FragColor = vec4(clamp(display, 0.0, 1.0), 1.0);
}
