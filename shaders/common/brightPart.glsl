// The bright parts that the bloom spreads: a soft-knee threshold on the brightest channel. Every
// program that writes the HDR target's bright output uses it, and the composite takes the same
// share back out of each pixel before adding the blurred spread, so it is written once, here.
const float kBloomThreshold = 1.0;
const float kBloomKnee = 0.5;

vec3 brightPart(vec3 color)
{
    float brightness = max(color.r, max(color.g, color.b));
    float soft = clamp(brightness - kBloomThreshold + kBloomKnee, 0.0, 2.0 * kBloomKnee);
    soft = soft * soft / (4.0 * kBloomKnee);
    float share = max(soft, brightness - kBloomThreshold) / max(brightness, 1e-4);
    return color * share;
}
