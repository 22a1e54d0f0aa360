// Interleaved gradient noise: a per-pixel value in [0, 1) with no visible pattern.
float gradientNoise(vec2 pixel)
{
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}
