#version 330 core
// Polished-metal figure, by environment mapping: the view ray reflected about the surface normal
// looks up the live environment cube map, the room as seen from the figure this frame, so the
// figure mirrors the room around it. A Schlick Fresnel term with a steel-like base reflectance
// tints the mirror at normal incidence and turns it to a full white mirror at grazing angles, as
// metal does. The capture stores the faces in the conventional orientation while reflecting;
// the probe holds light in its own 8-bit encoding, undone after filtering.
// Cost: one cube-map fetch per pixel.
// Plainer: tools/bench/textbook/ReflectionShader.fs (the reflected lookup alone).
// Inputs: "cameraPos", "cubemap" (unit 2); with "probeParallax" 1 "roomLow", "roomHigh",
// "probeCentre".
#include "common/figure.fs.glsl"

const vec3 kMetalBaseReflectance = vec3(0.78, 0.80, 0.84);

#include "common/brightPart.glsl"
#include "common/probeEncoding.glsl"

void main()
{
    vec3 incident = normalize(worldPos - cameraPos);
    vec3 normal = normalize(worldNormal);
    vec3 reflected = reflect(incident, normal);

    float cosTheta = clamp(dot(-incident, normal), 0.0, 1.0);
    vec3 fresnel = kMetalBaseReflectance
                 + (vec3(1.0) - kMetalBaseReflectance) * pow(1.0 - cosTheta, kFresnelPower);
    vec3 color = decodeProbe(texture(cubemap, probeDirection(reflected)).rgb) * fresnel;

    FragColor = vec4(color, 1.0);
    BrightColor = vec4(brightPart(color), 1.0);
}
