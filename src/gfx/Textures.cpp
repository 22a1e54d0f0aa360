// Image files to GL textures through stb_image: material textures with mipmaps and the sky's
// cube map. A name is always returned, so a missing image leaves an empty texture that samples
// black instead of stopping the import.
#include "Textures.h"

#include "DebugMarkers.h"
#include "StbImage.h"
#include "TextureUnits.h"

#include <stb_image.h>

#include <cstddef>
#include <iostream>
#include <vector>

namespace {

GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The pixel data format of a decoded image; stb_image gives 1 to 4 channels.
GLenum formatForChannels(int channels) {
    switch (channels) {
        case 1: return GL_RED;
        case 2: return GL_RG;
        case 4: return GL_RGBA;
        default: return GL_RGB;
    }
}

// NOTE: stb_image rows are tightly packed, while GL assumes rows padded to 4 bytes by default;
// rows of three- or one-channel images of many widths would be read skewed and past the end.
// The alignment is set to 1 for the upload and put back afterwards.
void uploadImage(GLenum target, GLint internalFormat, int width, int height, int channels,
                 const unsigned char* pixels) {
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, 0, internalFormat, width, height, 0, formatForChannels(channels),
                 GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

// A grey sky face (with or without alpha) as RGB, so that it shows grey rather than red.
std::vector<unsigned char> greyToRgb(const unsigned char* pixels, int width, int height,
                                     int channels) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgb(count * 3);
    for (std::size_t p = 0; p < count; ++p) {
        const unsigned char grey = pixels[p * static_cast<std::size_t>(channels)];
        rgb[p * 3] = rgb[p * 3 + 1] = rgb[p * 3 + 2] = grey;
    }
    return rgb;
}

}  // namespace

GLuint loadTexture2D(const std::string& path, const std::string& directory) {
    const std::string fileName = directory + "/" + path;

    GLuint name = 0;
    glGenTextures(1, &name);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels =
        decodeImage(fileName, glInteger(GL_MAX_TEXTURE_SIZE), width, height, channels);
    if (pixels != nullptr) {
        const GLint format = static_cast<GLint>(formatForChannels(channels));
        glBindTexture(GL_TEXTURE_2D, name);
        labelObject(GL_TEXTURE, name, path);
        uploadImage(GL_TEXTURE_2D, format, width, height, channels, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        stbi_image_free(pixels);
    } else {
        std::cout << "Texture failed to load at path: " << path << std::endl;
        stbi_image_free(pixels);
    }
    return name;
}

GLuint loadCubemapFaces(const std::vector<std::string>& facePaths) {
    glActiveTexture(textureUnit(kSkyUnit));
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);

    const int largestSide = glInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    // A cube has six faces; further entries would name no face target.
    const std::size_t faceCount = facePaths.size() < 6 ? facePaths.size() : 6;
    for (std::size_t i = 0; i < faceCount; ++i) {
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* pixels = decodeImage(facePaths[i], largestSide, width, height, channels);
        if (pixels == nullptr) continue;  // the face stays empty; the sky samples black
        // Every face keeps the RGB internal format so the cube stays complete. RGB and RGBA
        // faces upload as they are; a grey face is spread to RGB first, since a one- or
        // two-channel upload would fill green and blue with zero or alpha.
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i);
        if (channels < 3) {
            const std::vector<unsigned char> rgb = greyToRgb(pixels, width, height, channels);
            uploadImage(face, GL_RGB, width, height, 3, rgb.data());
        } else {
            uploadImage(face, GL_RGB, width, height, channels, pixels);
        }
        stbi_image_free(pixels);
    }
    setCubemapSampling();
    return name;
}

void setCubemapSampling() {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

const char* anisotropyUnavailableReason() {
    if (GLAD_GL_EXT_texture_filter_anisotropic || GLAD_GL_ARB_texture_filter_anisotropic)
        return nullptr;
    return "this driver has no anisotropic filtering (GL_EXT_texture_filter_anisotropic)";
}

void setTextureAnisotropy(GLuint texture, float degree) {
    GLfloat largest = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &largest);
    // Put back what the active unit held: the frame may change this between any two passes.
    const GLint bound = glInteger(GL_TEXTURE_BINDING_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, degree < largest ? degree : largest);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}
