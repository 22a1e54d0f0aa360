#version 330 core
// Bloom composite and tone mapping, the one place where HDR values reach display range.
// Bloom is the glow that bright light spreads around itself in a lens or an eye: the blurred
// bright parts are added to the scene. Here the glow's energy is moved rather than added (what
// the blur spreads around a bright pixel is taken from the pixel itself), so bloom does not
// brighten the picture as a whole. Tone mapping then brings the light into the display's range:
// "exposure" scales it, the ACES filmic curve (Narkowicz's fit) rolls highlights off smoothly
// instead of clipping them, the sRGB encode matches the display's response, and a half-step
// dither of gradient noise breaks up banding in dark gradients.
// Cost: the composite draws at the scene's own 1280x960 viewport, so each pixel reads its scene
// texel unfiltered; "bloomBlur" is read where BloomShader.vs puts it.
// Plainer: tools/bench/textbook/BloomShader.fs (bloom added, Reinhard's curve, a 2.2 gamma).
// Inputs: "scene" (HDR scene), "bloomBlur" (blurred bright parts), "bloom" (0 or 1),
// "bloomStrength" (share of the bright light moved into the glow), "toneCurve" (0 filmic,
// 1 Reinhard, 2 clamp), "exposure"; "blurShift" in BloomShader.vs.
noperspective in vec2 bloomCoords;

layout (location = 0) out vec4 FragColor;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float bloomStrength;  // share of the bright parts' light moved into the glow
uniform int toneCurve;        // 0: ACES filmic, 1: Reinhard, 2: clamp
uniform float exposure;

const int kReinhard = 1;
const int kClamp = 2;
const float kAcesInputScale = 0.6;
const float kDitherAmplitude = 1.0 / 255.0;

#include "common/brightPart.glsl"

vec3 acesFilmic(vec3 x)
{
    x *= kAcesInputScale;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// The curve is one uniform for the whole draw, so every pixel takes the same branch.
vec3 toneMap(vec3 x)
{
    if (toneCurve == kReinhard) return x / (1.0 + x);
    if (toneCurve == kClamp) return clamp(x, 0.0, 1.0);
    return acesFilmic(x);
}

#include "common/srgb.glsl"

#include "common/gradientNoise.glsl"

void main()
{
    vec3 color = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (bloom == 1) {
        vec3 spread = texture(bloomBlur, bloomCoords).rgb;
        color = max(color + bloomStrength * (spread - brightPart(color)), vec3(0.0));
    }
    vec3 display = linearToSrgb(toneMap(color * exposure));
    display += (gradientNoise(gl_FragCoord.xy) - 0.5) * kDitherAmplitude;
    FragColor = vec4(clamp(display, 0.0, 1.0), 1.0);
}
