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
