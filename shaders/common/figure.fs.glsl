// What the mirror and the glass share: the HDR target's two outputs, the world-space position
// and normal from common/figure.vs.glsl, the eye, the probe's cube map, and the Schlick Fresnel
// exponent both weigh their reflection with.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in vec3 worldPos;
in vec3 worldNormal;

uniform vec3 cameraPos;
uniform samplerCube cubemap;

const float kFresnelPower = 5.0;

// Box projection: the probe saw the room from "probeCentre", not from infinitely far. A ray from
// this point meets the room's box [roomLow, roomHigh] at the nearest of its exit planes; the
// probe is looked up toward that point as seen from its centre. 0 looks up the direction as is.
uniform int probeParallax;
uniform vec3 roomLow;
uniform vec3 roomHigh;
uniform vec3 probeCentre;

vec3 probeDirection(vec3 direction)
{
    if (probeParallax == 0) return direction;
    vec3 exits = max((roomHigh - worldPos) / direction, (roomLow - worldPos) / direction);
    float distance = min(exits.x, min(exits.y, exits.z));
    return worldPos + distance * direction - probeCentre;
}
