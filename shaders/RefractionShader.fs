#version 330 core
// Glass figure, by environment mapping: the view ray bent at the surface by Snell's law, with
// "ratio" (the ratio of refractive indices, air over glass), looks up the live environment cube
// map, so the room shows through the figure displaced as through glass. It does so once per
// colour channel with slightly different indices (dispersion: the coloured fringes of a prism),
// and mixes in the reflected ray by Schlick's Fresnel term, so edges seen at grazing angles turn
// to mirror; a channel whose refraction is total takes the reflection instead.
//
// The index is tunable without bound, so it is read defensively: a "ratio" that is not a finite
// positive number, or an index below kMinIndex, counts as kMinIndex (a medium far thinner than
// air, which reflects nearly everything), and so does each channel's dispersed index. Every term
// then stays finite and the Fresnel weight within [0, 1].
//
// While refracting, the capture turns every face by 180 degrees about its viewing direction, so
// a face's texel for direction d holds the room seen along d with the two minor components
// negated. lookupRoom undoes the turn (keeps the major axis, negates the other two) so the glass
// shows one coherent, upright room. It also keeps the lookup half a texel inside the face:
// seamless cube filtering would otherwise blend in the neighbouring face's texels, which after
// the turn come from the far side of that face and would draw lines along the cube's edges. It
// returns linear light: the probe holds it in its own 8-bit encoding, undone after filtering.
//
// Cost: four cube-map fetches per pixel, one per channel and the reflection.
// Plainer: tools/bench/textbook/RefractionShader.fs (one refracted lookup, no Fresnel).
// Inputs: "cameraPos", "ratio", "cubemap" (unit 2); with "probeParallax" 1 "roomLow", "roomHigh",
// "probeCentre".
#include "common/figure.fs.glsl"

uniform float ratio;

// Per-channel scale of (index - 1): red bends least, blue most, as in crown glass (exaggerated
// so the fringes read on screen). An index of 1 stays perfectly clear in every channel.
const vec3 kDispersion = vec3(0.96, 1.0, 1.045);
const float kMinIndex = 0.01;

#include "common/brightPart.glsl"
#include "common/probeEncoding.glsl"

vec3 lookupRoom(vec3 worldDirection)
{
    vec3 direction = probeDirection(worldDirection);
    vec3 a = abs(direction);
    float major = max(a.x, max(a.y, a.z));
    float limit = major * (1.0 - 1.0 / float(textureSize(cubemap, 0).x));
    vec3 minor = -clamp(direction, -limit, limit);
    vec3 turned;
    if (a.x >= a.y && a.x >= a.z) {
        turned = vec3(direction.x, minor.y, minor.z);
    } else if (a.y >= a.z) {
        turned = vec3(minor.x, direction.y, minor.z);
    } else {
        turned = vec3(minor.x, minor.y, direction.z);
    }
    return decodeProbe(texture(cubemap, turned).rgb);
}

void main()
{
    vec3 incident = normalize(worldPos - cameraPos);
    vec3 normal = normalize(worldNormal);
    vec3 reflected = lookupRoom(reflect(incident, normal));

    // NOTE: an index of 0 arrives as an infinite ratio, and a NaN fails every comparison.
    float index = ratio > 0.0 ? max(1.0 / ratio, kMinIndex) : kMinIndex;
    vec3 channelIndex = max(vec3(1.0) + (index - 1.0) * kDispersion, vec3(kMinIndex));
    vec3 refractedRed = refract(incident, normal, 1.0 / channelIndex.r);
    vec3 refractedGreen = refract(incident, normal, 1.0 / channelIndex.g);
    vec3 refractedBlue = refract(incident, normal, 1.0 / channelIndex.b);
    // refract() returns the zero vector on total internal reflection.
    vec3 transmitted = vec3(
        dot(refractedRed, refractedRed) > 0.0 ? lookupRoom(refractedRed).r : reflected.r,
        dot(refractedGreen, refractedGreen) > 0.0 ? lookupRoom(refractedGreen).g : reflected.g,
        dot(refractedBlue, refractedBlue) > 0.0 ? lookupRoom(refractedBlue).b : reflected.b);

    float f0 = (index - 1.0) / (index + 1.0);
    f0 *= f0;
    float cosTheta = clamp(dot(-incident, normal), 0.0, 1.0);
    float fresnel = clamp(f0 + (1.0 - f0) * pow(1.0 - cosTheta, kFresnelPower), 0.0, 1.0);
    vec3 color = mix(transmitted, reflected, fresnel);

    FragColor = vec4(color, 1.0);
    BrightColor = vec4(brightPart(color), 1.0);
}
