#version 330 core
// Bloom composite and tone mapping, the one place where HDR values reach display range.
// Bloom moves a share of the bright parts' energy into their blurred spread (what the blur adds
// around a bright pixel is taken from the pixel itself), then "exposure", the ACES filmic curve
// (Narkowicz's fit), the sRGB encode and a half-step dither against banding in dark gradients.
// The composite draws at the scene's own 1280x960 viewport, so each pixel reads its scene texel
// unfiltered; "bloomBlur" is read where BloomShader.vs puts it. Inputs: "scene" (HDR scene),
// "bloomBlur" (blurred bright parts), "bloom" (0 or 1), "exposure".
noperspective in vec2 bloomCoords;

layout (location = 0) out vec4 FragColor;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float exposure;

const float kBloomStrength = 0.6;
const float kAcesInputScale = 0.6;
const float kDitherAmplitude = 1.0 / 255.0;

#include "common/brightPart.glsl"

vec3 acesFilmic(vec3 x)
{
    x *= kAcesInputScale;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

#include "common/srgb.glsl"

#include "common/gradientNoise.glsl"

void main()
{
    vec3 color = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (bloom == 1) {
        vec3 spread = texture(bloomBlur, bloomCoords).rgb;
        color = max(color + kBloomStrength * (spread - brightPart(color)), vec3(0.0));
    }
    vec3 display = linearToSrgb(acesFilmic(color * exposure));
    display += (gradientNoise(gl_FragCoord.xy) - 0.5) * kDitherAmplitude;
    FragColor = vec4(clamp(display, 0.0, 1.0), 1.0);
}
