// The generator's only copy of stb_image_write (static, so it never clashes with the library's).
#include "Image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

std::vector<unsigned char> toBytes(const Image& image) {
    std::vector<unsigned char> bytes(image.pixels.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(
            std::lround(std::clamp(image.pixels[i], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

}  // namespace

bool writePng(const std::string& path, const Image& image) {
    const std::vector<unsigned char> bytes = toBytes(image);
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels, bytes.data(),
                          image.width * image.channels) != 0;
}

bool writeJpg(const std::string& path, const Image& image, int quality) {
    const std::vector<unsigned char> bytes = toBytes(image);
    return stbi_write_jpg(path.c_str(), image.width, image.height, image.channels, bytes.data(),
                          quality) != 0;
}
