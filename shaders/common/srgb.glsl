// sRGB transfer functions. Images are stored sRGB-encoded; lighting and bloom work on linear
// values; the window shows sRGB again.

// Close polynomial fit of the sRGB decode.
vec3 srgbToLinear(vec3 c)
{
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}

// The sRGB encode of [0, 1], its power segment fitted with square and fourth roots to meet the
// linear segment at the knee: rising, within 0.12 of an 8-bit step everywhere, and two square roots
// cost far less than a pow on a software rasteriser.
vec3 linearToSrgb(vec3 c)
{
    vec3 root = sqrt(c);
    vec3 low = c * 12.92;
    vec3 high = -0.0750692 - 0.0590611 * c + 0.8442377 * root + 0.2894413 * sqrt(root);
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}
