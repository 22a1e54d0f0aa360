// Image and noise helpers for the material pictures and the sky.
#include "Image.h"

#include <cmath>

Image makeImage(int width, int height, int channels) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    // The size is multiplied in size_t so that large images cannot overflow int; every value
    // starts at 0.
    image.pixels.assign(static_cast<size_t>(width) * height * channels, 0.0f);
    return image;
}

void setColor(Image& image, int x, int y, const glm::vec3& color) {
    // Writes channels 0 to 2 only, so a fourth channel keeps its value.
    for (int c = 0; c < 3; ++c) texel(image, x, y, c) = color[c];
}

uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float hashUnit(uint32_t x, uint32_t y, uint32_t seed) {
    // The top 24 bits divided by 2^24 give a value in [0, 1), at most 16777215/16777216.
    return static_cast<float>(hash3(x, y, seed) >> 8) / 16777216.0f;
}

namespace {

int wrap(int i, int period) {
    // C++ % keeps the sign of i, so negative results are shifted up: wrap(-1, 4) is 3. period must
    // be positive.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float tileNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // Example: x = -0.25 with period 4 gives ix = -1, lattice columns 3 and 0, and tx = fade(0.75)
    // ≈ 0.896.
    const float tx = fade(x - fx), ty = fade(y - fy);
    const uint32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const uint32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    const float a = hashUnit(x0, y0, seed), b = hashUnit(x1, y0, seed);
    const float c = hashUnit(x0, y1, seed), d = hashUnit(x1, y1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

float tileFbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed and doubled periods, so it still repeats exactly once per
        // tile.
        sum += amplitude * tileNoise(x, y, periodX, periodY, seed + 977u * o);
        total += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in [0, 1).
    return sum / total;
}

Image normalMapFromHeight(const Image& heightField, float strength) {
    const int w = heightField.width, h = heightField.height;
    Image normals = makeImage(w, h, 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Central differences with wrapped neighbours, so the normal map tiles like its height
            // field; only channel 0 is read.
            const float dx =
                texel(heightField, (x + 1) % w, y, 0) - texel(heightField, (x + w - 1) % w, y, 0);
            const float dy =
                texel(heightField, x, (y + 1) % h, 0) - texel(heightField, x, (y + h - 1) % h, 0);
            // Example: dx = 0.2 and strength 1 give (-0.1, 0, 1), normalised ≈ (-0.0995, 0, 0.995)
            // and stored as ≈ (0.450, 0.5, 0.998).
            const glm::vec3 n =
                glm::normalize(glm::vec3(-dx * 0.5f * strength, -dy * 0.5f * strength, 1.0f));
            setColor(normals, x, y, n * 0.5f + 0.5f);
        }
    }
    return normals;
}
