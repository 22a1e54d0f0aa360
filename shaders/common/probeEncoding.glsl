// How the environment probe stores light. Its faces are 8-bit, so linear values would band in
// dark gradients and clip above 1. The capture stores sqrt(x / (x + kProbeKnee)) instead: the
// square root spends the codes where the eye and the tone curve need them, in the dark, and the
// rational compression keeps light up to about 60 times the knee. decodeProbe is its exact
// inverse; the top code (which the compression never quite reaches) decodes to a finite value.
const float kProbeKnee = 0.5;
const float kProbeLargestGap = 1.0 / 256.0;

vec3 encodeProbe(vec3 light)
{
    light = max(light, vec3(0.0));
    return sqrt(light / (light + kProbeKnee));
}

vec3 decodeProbe(vec3 stored)
{
    vec3 compressed = stored * stored;
    return kProbeKnee * compressed / max(vec3(1.0) - compressed, vec3(kProbeLargestGap));
}
