// sRGB transfer functions. Images are stored sRGB-encoded; lighting and bloom work on linear
// values; the window shows sRGB again.

// Close polynomial fit of the sRGB decode.
vec3 srgbToLinear(vec3 c)
{
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}

// The exact sRGB encode.
vec3 linearToSrgb(vec3 c)
{
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}
