#version 330 core
// Lit scene: the room lit by one point light, with soft shadows, into the HDR target. Output 0 is
// the scene, output 1 its bright parts for the bloom (soft-knee threshold).
// Shading is Blinn-Phong: Lambert diffuse (a surface takes light by the cosine of its angle to
// it) from the diffuse map, and a highlight that peaks where the normal lines up with the
// half-way vector between light and eye, normalised so that narrow highlights keep their
// energy, scaled by the specular strength in the diffuse map's alpha. Normals come from a
// tangent-space normal map.
// Light falls off with the inverse square of the distance, windowed to reach zero at
// "farPlane"; a faint ambient keeps shadows readable.
// Shadows are percentage-closer filtered (PCF) from the depth cube map: each tap asks whether
// the light saw something nearer than this point in a direction near the pixel's, and the share
// of taps in light is the light that arrives, which softens the shadow's edge.
//
// How the taps are taken: "depthMap" holds the distance from the light along each cube face's
// axis / "farPlane" (PointLightShader) and has compare mode on, so it is read through
// samplerCubeShadow: every tap is a hardware 2x2 filtered comparison. Taps lie on a disk
// perpendicular to the light direction whose radius grows with the distance (a constant
// penumbra angle), rotated per pixel by interleaved gradient noise. Each tap looks up the point
// of the receiver's plane on its ray, pulled towards the light by the bias, and compares that
// point's own axis distance, so the reference and the stored depth are measured alike on every
// face. The position is pushed out along the geometric normal by a texel, so slopes need only a
// small bias: no acne, and contact shadows under furniture stay closed.
//
// Cost: four outer taps decide fully lit or fully shadowed pixels alone; only penumbra pixels
// pay for all twelve, and only in the lit pass. The materials' separate specular map is not
// read: one lookup fewer per pixel.
//
// Specular anti-aliasing (built with SPECULAR_ANTIALIASING defined, a second form of this program
// that the demo builds when the setting is first turned on): the planks' bevels are a few texels of the normal map,
// a pixel or less on screen, and the mip level a pixel reads averages their tilted normals with
// the flat ones beside them. The renormalised average is one normal with a sharp highlight that a
// pixel catches or misses by chance, so the seams show dotted lines that crawl as the camera
// moves. The average's length says how much the normals under the pixel disagree; the highlight
// is widened by that spread (Toksvig, see toksvigExponent) and its normalisation follows, so it
// is dimmer and keeps its energy. Without it the highlight is the fixed x^64 below, and the first
// form carries no trace of the widening: llvmpipe would run both sides of a branch on a uniform.
//
// While the environment capture draws ("encodeForProbe" 1), output 0 is stored in the probe's
// 8-bit encoding instead of as linear light; the lit pass sets it back to 0.
//
// Plainer: tools/bench/textbook/LightingDepthNormalShader.fs (Phong with the specular map, and a
// twenty-tap PCF shadow taken in full at every pixel).
// Inputs: "texture_diffuse" (colour, specular strength in alpha), "texture_normal" (material
// maps), "depthMap" (unit 0), "lightPos", "lightColor", "viewPos", "farPlane",
// "useNormalMapping" (1: tangent-space normal map, 0: vertex normal), "encodeForProbe" (1:
// output 0 in the probe's encoding), "penumbraAngle" (shadow disk radius per metre from the
// light; 0: one filtered comparison, hard shadows).
in VertexOut {
    vec3 worldPos;
    vec3 normal;
    vec2 texCoords;
    vec3 tangent;
    float handedness;
} fs_in;

layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

uniform sampler2D texture_diffuse;
uniform sampler2D texture_normal;
uniform samplerCubeShadow depthMap;
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform vec3 viewPos;
uniform float farPlane;
uniform int useNormalMapping;
uniform int encodeForProbe;
uniform float penumbraAngle;  // shadow disk radius per metre from the light; 0: hard shadows

const float kPi = 3.14159265;
const float kLightIntensity = 24.0;      // radiance scale of a white light at 1 m
const float kFalloffCore = 0.1;          // keeps 1/d^2 finite next to the light (m^2)
const float kAmbient = 0.05;
const float kShininess = 64.0;           // 2^6: see power64
const float kTerminatorSharpness = 8.0;  // fades light over the last few degrees of the terminator
const float kMaxRadiance = 1000.0;       // far below the half-float limit: no infinities
const float kRoundingLength = 0.007;     // how far 8-bit rounding moves a unit normal's length

const float kNormalOffsetTexels = 1.0;
const float kDepthBiasTexels = 1.0;
const float kSlopeBiasTexels = 1.0;
const float kMaxSlope = 6.0;             // tangent of the steepest slope the bias follows
const int kOuterTaps = 4;
const int kShadowTaps = 12;              // three turns of kOuterTaps (see diskPoint)
const vec2 kShadowDisk[kShadowTaps] = vec2[](
    vec2(0.8927, 0.3249), vec2(-0.3249, 0.8927), vec2(-0.8927, -0.3249), vec2(0.3249, -0.8927),
    vec2(0.2030, 0.0628), vec2(-0.3327, 0.1573), vec2(0.1796, -0.4399), vec2(0.1949, 0.5273),
    vec2(-0.5669, -0.2916), vec2(0.6799, -0.1856), vec2(-0.4087, 0.6481), vec2(-0.1465, -0.8099));

vec3 safeNormalize(vec3 v, vec3 fallback)
{
    float lengthSquared = dot(v, v);
    return lengthSquared > 1e-12 ? v * inversesqrt(lengthSquared) : fallback;
}

#include "common/srgb.glsl"

#include "common/gradientNoise.glsl"

// The tangent-space normal map's value m (2 texel - 1) through a Gram-Schmidt re-orthogonalised
// frame; the vertex normal where the mesh has no usable tangent.
vec3 mappedNormal(vec3 normal, vec3 m)
{
    vec3 tangent = fs_in.tangent - normal * dot(normal, fs_in.tangent);
    float tangentSquared = dot(tangent, tangent);
    if (tangentSquared < 1e-12) return normal;
    tangent *= inversesqrt(tangentSquared);
    vec3 bitangent = cross(normal, tangent) * (fs_in.handedness < 0.0 ? -1.0 : 1.0);
    return safeNormalize(tangent * m.x + bitangent * m.y + normal * m.z, normal);
}

// x^kShininess by six squarings, cheaper on llvmpipe than pow's logarithm and exponential.
float power64(float x)
{
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}

// Toksvig's exponent for the normals under the pixel, from the map's value m at the mip level the
// pixel reads. That level holds the average of the unit normals it covers, shorter the more they
// disagree: with the average's length a, the normals spread about it as a Gaussian of variance
// (1 - a) / a, and a lobe of exponent s blurred by that spread is close to one of exponent
// s' = a s / (a + s (1 - a)). The 8-bit texels themselves are unit length only to within their
// rounding, which alone would lower 64 to 48 texel by texel: lengths within kRoundingLength of 1
// count as no spread.
float toksvigExponent(vec3 m)
{
    float agreement = clamp(length(m) / (1.0 - kRoundingLength), 1e-3, 1.0);
    return agreement * kShininess / (agreement + kShininess * (1.0 - agreement));
}

// Zero at and beyond farPlane, with no kink where it gets there.
float distanceFalloff(float dist)
{
    float ratio = dist / farPlane;
    float ratio2 = ratio * ratio;
    float window = clamp(1.0 - ratio2 * ratio2, 0.0, 1.0);
    return window * window / (dist * dist + kFalloffCore);
}

// Disk point i of the turn of taps that starts at tap `first`.
// NOTE: picked by comparing `first` rather than by indexing kShadowDisk with it: llvmpipe reads an
// array at a varying index lane by lane, which cost more than these selects (the loop counter is
// varying to it).
vec2 diskPoint(int first, int i)
{
    return first == 0 ? kShadowDisk[i]
         : first == kOuterTaps ? kShadowDisk[kOuterTaps + i] : kShadowDisk[2 * kOuterTaps + i];
}

// One filtered comparison for disk point `disk`: looks up the point of the receiver's plane on
// that tap's ray, base + disk.x * p + disk.y * q (in units of farPlane, see shadowVisibility),
// and compares its own axis distance, its largest component.
float shadowTap(vec2 disk, vec3 base, vec3 p, vec3 q)
{
    vec3 onPlane = base + disk.x * p + disk.y * q;
    vec3 extent = abs(onPlane);
    return texture(depthMap, vec4(onPlane, max(extent.x, max(extent.y, extent.z))));
}

// Share of the light that reaches worldPos; geoNormal faces the light (cosTheta > 0).
float shadowVisibility(vec3 worldPos, vec3 geoNormal, float cosTheta)
{
    float texel = 2.0 * length(worldPos - lightPos) / float(textureSize(depthMap, 0).x);
    vec3 fromLight = worldPos + geoNormal * (texel * kNormalOffsetTexels) - lightPos;
    float dist = length(fromLight);
    vec3 axis = fromLight / dist;

    // Orthonormal basis around the light direction (Duff et al., branchless).
    float s = axis.z >= 0.0 ? 1.0 : -1.0;
    float a = -1.0 / (s + axis.z);
    float b = axis.x * axis.y * a;
    vec3 e1 = vec3(1.0 + s * axis.x * axis.x * a, s * b, -s * axis.x);
    vec3 e2 = vec3(b, s + axis.y * axis.y * a, -axis.y);

    // Receiver plane: distance change per unit of disk offset, capped at grazing angles.
    vec2 slope = vec2(dot(e1, geoNormal), dot(e2, geoNormal)) / cosTheta;
    float slopeLength = length(slope);
    if (slopeLength > kMaxSlope) slope *= kMaxSlope / slopeLength;
    float bias = texel * (kDepthBiasTexels + kSlopeBiasTexels * min(slopeLength, kMaxSlope));

    // With u = e1 + slope.x * axis and v = e2 + slope.y * axis, disk point d turned by the
    // pixel's noise angle to t lies on the receiver's plane at fromLight - bias * axis +
    // radius * (t.x * u + t.y * v). Radius, turn and slope fold into p and q once per pixel, so
    // a tap costs two multiply-adds; dividing by farPlane makes a tap's largest component its
    // reference depth.
    float scale = dist * penumbraAngle / farPlane;
    vec3 u = (e1 + slope.x * axis) * scale;
    vec3 v = (e2 + slope.y * axis) * scale;
    float angle = 2.0 * kPi * gradientNoise(gl_FragCoord.xy);
    float cosine = cos(angle);
    float sine = sin(angle);
    vec3 p = cosine * u + sine * v;
    vec3 q = cosine * v - sine * u;
    vec3 base = (fromLight - bias * axis) / farPlane;

    // NOTE: llvmpipe shades pixel blocks in SIMD lanes and runs both sides of an if for the whole
    // block, but it leaves a loop at the end of any turn after which no lane wants another, and
    // the compiler unrolls loops whose trip count it can bound. So the taps come in turns of
    // four that only the taps' own agreement ends: blocks that are wholly lit or wholly
    // shadowed stop after the outer four, penumbra pixels take all twelve. The probe's faces are
    // 300 texels across, where a penumbra is about a texel wide: the first turn is all the
    // detail they hold, so the capture ("encodeForProbe" 1) stops there.
    float lit = 0.0;
    int taps = 0;
    bool undecided = true;
    do {
        for (int i = 0; i < kOuterTaps; ++i) {
            lit += shadowTap(diskPoint(taps, i), base, p, q);
        }
        taps += kOuterTaps;
        undecided = taps < kShadowTaps && lit > 0.0 && lit < float(taps) && encodeForProbe == 0;
    } while (undecided);
    return lit / float(taps);
}

#include "common/brightPart.glsl"
#include "common/probeEncoding.glsl"

void main()
{
    vec2 uv = fs_in.texCoords;
    vec4 diffuse = texture(texture_diffuse, uv);
    vec3 albedo = srgbToLinear(diffuse.rgb);
    vec3 geoNormal = safeNormalize(fs_in.normal, vec3(0.0, 1.0, 0.0));
    vec3 m = texture(texture_normal, uv).rgb * 2.0 - 1.0;
    vec3 normal = useNormalMapping == 1 ? mappedNormal(geoNormal, m) : geoNormal;

    vec3 toLight = lightPos - fs_in.worldPos;
    float dist = length(toLight);
    vec3 lightDir = toLight / max(dist, 1e-4);
    float geoCos = dot(geoNormal, lightDir);
    float nDotL = dot(normal, lightDir);

    vec3 radiance = kAmbient * lightColor * albedo;
    if (geoCos > 0.0 && nDotL > 0.0 && dist < farPlane) {
        float visibility = shadowVisibility(fs_in.worldPos, geoNormal, geoCos);
        if (visibility > 0.0) {
            vec3 viewDir = safeNormalize(viewPos - fs_in.worldPos, geoNormal);
            vec3 halfway = safeNormalize(lightDir + viewDir, normal);
            float nDotH = max(dot(normal, halfway), 0.0);
            float highlight;
#ifdef SPECULAR_ANTIALIASING
            // The widened side reuses the lookup the normal came from.
            if (useNormalMapping == 1) {
                float exponent = toksvigExponent(m);
                highlight = (exponent + 8.0) / (8.0 * kPi) * pow(nDotH, exponent);
            } else {
                highlight = (kShininess + 8.0) / (8.0 * kPi) * power64(nDotH);
            }
#else
            highlight = (kShininess + 8.0) / (8.0 * kPi) * power64(nDotH);
#endif
            float arriving = kLightIntensity * distanceFalloff(dist) * nDotL * visibility *
                             min(geoCos * kTerminatorSharpness, 1.0);
            radiance += lightColor * arriving * (albedo / kPi + diffuse.a * highlight);
        }
    }
    radiance = clamp(radiance, 0.0, kMaxRadiance);
    FragColor = vec4(encodeForProbe == 1 ? encodeProbe(radiance) : radiance, 1.0);
    BrightColor = vec4(brightPart(radiance), 1.0);
}
