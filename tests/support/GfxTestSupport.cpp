// Fixture helpers shared by the gfx suite.
#include "GfxTestSupport.h"

#include "GlFixtures.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

namespace {

// Creates every missing folder above the file; a bare file name has no parent path, so nothing is
// made.
void makeParent(const std::string& path) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

const char* const kVertexSource = R"(#version 330 core
layout (location = 0) in vec3 aPos;
layout (location = 2) in vec2 aTexCoords;
out vec2 texCoords;
void main() {
    texCoords = aTexCoords;
    gl_Position = vec4(aPos, 1.0);
}
)";

const char* const kFragmentSource = R"(#version 330 core
in vec2 texCoords;
out vec4 fragColor;
uniform sampler2D texture_diffuse;
uniform sampler2D texture_specular;
void main() {
    fragColor = vec4(texture(texture_diffuse, texCoords).rgb,
                     texture(texture_specular, texCoords).r);
}
)";

}  // namespace

// Byte i is (i * 37 + seed * 11 + 5) mod 251, so every value stays below 251 and neighbours
// differ. Seed 0 gives 5, 42, 79, and seed 1 shifts the whole run by 11.
std::vector<unsigned char> patternPixels(int width, int height, int channels, int seed) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * channels));
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>((i * 37 + static_cast<size_t>(seed) * 11 + 5) % 251);
    }
    return pixels;
}

void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels) {
    makeParent(path);
    // A stride of width * channels means the rows carry no padding, as patternPixels lays them
    // out.
    stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels);
}

void writeJpeg(const std::string& path, int width, int height, int channels,
               const std::vector<unsigned char>& pixels) {
    makeParent(path);
    // 95 is the JPEG quality; the encoding is lossy, so bytes read back only approximate pixels.
    stbi_write_jpg(path.c_str(), width, height, channels, pixels.data(), 95);
}

Shader buildSamplerShader() {
    // Goes through buildStandIn, so any compile or link message from the two sources above fails
    // the test.
    return buildStandIn(kVertexSource, kFragmentSource);
}

std::vector<unsigned char> readPixel(int x, int y) {
    std::vector<unsigned char> rgba(4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}
