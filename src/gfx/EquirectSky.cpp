// The user's sky. An equirectangular image becomes six cube faces on the CPU: each face texel's
// direction (OpenGL's face orientation, as the asset generator draws the demo's own faces) is
// turned into longitude and latitude and the image sampled there bilinearly, wrapping round in
// longitude. The image's middle column looks towards -Z, its top row straight up.
//
// A Radiance .hdr keeps its range: its faces are half floats, and since the sky shader decodes
// what it samples as sRGB (a cubic with positive coefficients, so rising without bound), each
// texel stores the value that decodes to the image's light. The shader needs no second path.
#include "EquirectSky.h"

#include "DebugMarkers.h"
#include "RegularFile.h"
#include "StbImage.h"
#include "TextureUnits.h"
#include "Textures.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <system_error>

const char* const kSkyFaceNames[6] = {"right.jpg",  "left.jpg", "top.jpg",
                                      "bottom.jpg", "back.jpg", "front.jpg"};

namespace {

constexpr float kPi = 3.14159265f;

// The direction through texel (column, row) of a face of side texels, rows from the top.
glm::vec3 faceDirection(int face, int column, int row, int side) {
    const float sc = 2.0f * (static_cast<float>(column) + 0.5f) / static_cast<float>(side) - 1.0f;
    const float tc = 2.0f * (static_cast<float>(row) + 0.5f) / static_cast<float>(side) - 1.0f;
    switch (face) {
        case 0: return glm::vec3(1.0f, -tc, -sc);
        case 1: return glm::vec3(-1.0f, -tc, sc);
        case 2: return glm::vec3(sc, 1.0f, tc);
        case 3: return glm::vec3(sc, -1.0f, -tc);
        case 4: return glm::vec3(sc, -tc, 1.0f);
        default: return glm::vec3(-sc, -tc, -1.0f);
    }
}

// An equirectangular picture of three samples per pixel: linear light of a .hdr image, else
// the 8-bit values as they are. Sampled as it is, encoded per face texel.
struct Panorama {
    int width = 0;
    int height = 0;
    std::vector<float> samples;
};

glm::vec3 texel(const Panorama& image, int x, int y) {
    x = ((x % image.width) + image.width) % image.width;
    y = std::clamp(y, 0, image.height - 1);
    const float* p = &image.samples[(static_cast<std::size_t>(y) * image.width + x) * 3];
    return glm::vec3(p[0], p[1], p[2]);
}

glm::vec3 sampleAlong(const Panorama& image, const glm::vec3& direction) {
    const glm::vec3 d = glm::normalize(direction);
    const float u = 0.5f + std::atan2(d.x, -d.z) / (2.0f * kPi);
    const float v = 0.5f - std::asin(std::clamp(d.y, -1.0f, 1.0f)) / kPi;
    const float x = u * static_cast<float>(image.width) - 0.5f;
    const float y = v * static_cast<float>(image.height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const glm::vec3 top = glm::mix(texel(image, x0, y0), texel(image, x0 + 1, y0), fx);
    const glm::vec3 bottom = glm::mix(texel(image, x0, y0 + 1), texel(image, x0 + 1, y0 + 1), fx);
    return glm::mix(top, bottom, fy);
}

// RGB (grey spread to three channels) of any decoded 8-bit image.
std::vector<unsigned char> toRgb(const unsigned char* pixels, int width, int height,
                                 int channels) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgb(count * 3);
    for (std::size_t p = 0; p < count; ++p)
        for (int c = 0; c < 3; ++c)
            rgb[p * 3 + c] = pixels[p * channels + (channels < 3 ? 0 : c)];
    return rgb;
}

bool readFolder(const std::string& folder, SkyFaces& faces, std::string& reason) {
    for (int face = 0; face < 6; ++face) {
        const std::string path = folder + "/" + kSkyFaceNames[face];
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels =
            decodeImage(path, kLargestSkyImageSide, width, height, channels);
        if (pixels == nullptr) {
            std::error_code error;
            reason = std::string(kSkyFaceNames[face]) +
                     (isRegularFile(path)                        ? ": not an image it can read"
                      : std::filesystem::exists(path, error) ? ": not a regular file"
                                                                 : " is missing");
            return false;
        }
        faces.bytes[face] = toRgb(pixels, width, height, channels);
        stbi_image_free(pixels);
        if (width != height || (face > 0 && width != faces.side)) {
            reason = std::string(kSkyFaceNames[face]) + " is " + std::to_string(width) + "x" +
                     std::to_string(height) + "; the faces are square and of one size";
            return false;
        }
        faces.side = width;
    }
    return true;
}

bool readPanorama(const std::string& path, Panorama& image, bool& hdr, std::string& reason) {
    hdr = stbi_is_hdr(path.c_str()) != 0;
    int channels = 3;
    if (hdr) {
        float* pixels = decodeHdrImage(path, kLargestSkyImageSide, image.width, image.height);
        if (pixels != nullptr) {
            const std::size_t count = static_cast<std::size_t>(image.width) * image.height * 3;
            image.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                image.samples[i] = std::isfinite(pixels[i]) ? std::max(pixels[i], 0.0f) : 0.0f;
        }
        stbi_image_free(pixels);
    } else {
        unsigned char* pixels =
            decodeImage(path, kLargestSkyImageSide, image.width, image.height, channels);
        if (pixels != nullptr) {
            const std::vector<unsigned char> rgb =
                toRgb(pixels, image.width, image.height, channels);
            image.samples.assign(rgb.begin(), rgb.end());
        }
        stbi_image_free(pixels);
    }
    if (image.samples.empty()) {
        reason = "not an image it can read (PNG, JPEG or .hdr, at most " +
                 std::to_string(kLargestSkyImageSide) + " wide)";
        return false;
    }
    if (image.width != 2 * image.height) {
        reason = std::to_string(image.width) + "x" + std::to_string(image.height) +
                 ", not twice as wide as high as an equirectangular image is";
        return false;
    }
    return true;
}

void facesFromPanorama(const Panorama& image, bool hdr, SkyFaces& faces) {
    faces.side = std::clamp(image.width / 4, 1, kLargestEquirectFace);
    faces.hdr = hdr;
    const int side = faces.side;
    for (int face = 0; face < 6; ++face) {
        const std::size_t count = static_cast<std::size_t>(side) * side * 3;
        if (hdr) faces.floats[face].resize(count);
        else faces.bytes[face].resize(count);
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const glm::vec3 c = sampleAlong(image, faceDirection(face, column, row, side));
                const std::size_t at = (static_cast<std::size_t>(row) * side + column) * 3;
                for (int k = 0; k < 3; ++k) {
                    if (hdr)
                        faces.floats[face][at + k] = skyEncode(c[k]);
                    else
                        faces.bytes[face][at + k] =
                            static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 255.0f)));
                }
            }
    }
}

}  // namespace

float skyDecode(float stored) {
    return stored * (stored * (stored * 0.305306011f + 0.682171111f) + 0.012522878f);
}

float skyEncode(float light) {
    if (!(light > 0.0f)) return 0.0f;
    constexpr float a = 0.305306011f, b = 0.682171111f, d = 0.012522878f;
    // Each term alone is below the light at the root, so each bound lies at or above it; Newton's
    // method on this rising convex cubic then converges from above, in a few steps from the least.
    float stored = std::min({std::cbrt(light / a), std::sqrt(light / b), light / d});
    for (int i = 0; i < 20; ++i) {
        const float slope = stored * (stored * 3.0f * a + 2.0f * b) + d;
        const float step = (skyDecode(stored) - light) / slope;
        stored -= step;
        // Half floats keep 11 bits: far finer than this is wasted.
        if (std::fabs(step) <= 1.0e-5f * stored) break;
    }
    return std::max(stored, 0.0f);
}

bool readSkyPath(const std::string& path, SkyFaces& faces, std::string& reason) {
    faces = SkyFaces{};
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return readFolder(path, faces, reason);
    if (!isRegularFile(path)) {
        reason = std::filesystem::exists(path, error) ? "not a regular file or a folder"
                                                      : "no such file or folder";
        return false;
    }
    if (std::filesystem::file_size(path, error) == 0 && !error) {
        reason = "empty";
        return false;
    }
    Panorama image;
    bool hdr = false;
    if (!readPanorama(path, image, hdr, reason)) return false;
    facesFromPanorama(image, hdr, faces);
    return true;
}

GLuint uploadSkyFaces(const SkyFaces& faces, std::string& reason) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    if (faces.side < 1 || faces.side > largest) {
        reason = "faces of " + std::to_string(faces.side) + " texels, more than this driver's " +
                 std::to_string(largest);
        return 0;
    }
    glActiveTexture(textureUnit(kSkyUnit));
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    labelObject(GL_TEXTURE, name, "sky of the user's own");
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int face = 0; face < 6; ++face) {
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
        if (faces.hdr)
            glTexImage2D(target, 0, GL_RGB16F, faces.side, faces.side, 0, GL_RGB, GL_FLOAT,
                         faces.floats[face].data());
        else
            glTexImage2D(target, 0, GL_RGB, faces.side, faces.side, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         faces.bytes[face].data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    setCubemapSampling();
    return name;
}
