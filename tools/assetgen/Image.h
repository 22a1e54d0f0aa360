// Float images, tileable value noise and the normal maps made from height fields.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<float> pixels;  // rows top first, channels interleaved, 0..1
};

Image makeImage(int width, int height, int channels);
inline float& texel(Image& image, int x, int y, int c) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels + c];
}
inline float texel(const Image& image, int x, int y, int c) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels + c];
}
void setColor(Image& image, int x, int y, const glm::vec3& color);

uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed);
float hashUnit(uint32_t x, uint32_t y, uint32_t seed);  // 0..1

// Value noise on a lattice that repeats every `period` cells in x and y; 0..1.
float tileNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// Octaves of tileNoise, each twice the frequency of the last; 0..1.
float tileFbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);

// A tangent-space normal map from a height field (same size, wrapping at the borders), with
// x along growing columns and y along growing rows: the frame that the imported tangent and
// bitangent have once the import has flipped v. `strength` is height units per texel slope.
Image normalMapFromHeight(const Image& heightField, float strength);

// 8-bit output through stb_image_write; false on failure.
bool writePng(const std::string& path, const Image& image);
bool writeJpg(const std::string& path, const Image& image, int quality);
// Radiance .hdr of the linear values as they are, brighter than 1 where they are.
bool writeHdr(const std::string& path, const Image& image);
