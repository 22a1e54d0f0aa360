// Image loading: formats per channel count, rows that are not a multiple of four bytes, the
// failure message, and the sky cube map with a missing face and faces of other channel counts.
#include "Fixtures.h"
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "Textures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readBack(GLenum target, GLenum format, int width, int height,
                                    int channels) {
    std::vector<unsigned char> texels(static_cast<size_t>(width * height * channels));
    // A pack alignment of 1 keeps rows tight, so a 15-byte row is not padded to 16 and the buffer
    // of width*height*channels is not overrun. It is reset to the default of 4 afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return texels;
}

}  // namespace

// Widths 5, 3 and 7 give rows of 5, 6, 9, 15 and 21 bytes: the cases a 4-byte unpack alignment
// reads skewed.
TEST(Texture2D, FormatAndTexelsFollowTheImageForEveryChannelCount) {
    ASSERT_NE(testWindow(), nullptr);
    ScratchDir scratch;
    struct Case {
        int channels;
        int width;
        GLenum format;
    };
    // Row sizes are channels times width: 5, 4, 6, 15, 21, 12 and 12 bytes, so aligned and
    // unaligned rows both appear for one to four channels.
    const Case cases[] = {{1, 5, GL_RED}, {1, 4, GL_RED}, {2, 3, GL_RG},  {3, 5, GL_RGB},
                          {3, 7, GL_RGB}, {3, 4, GL_RGB}, {4, 3, GL_RGBA}};
    const int height = 3;
    for (const Case& c : cases) {
        const std::string name =
            "img" + std::to_string(c.channels) + "x" + std::to_string(c.width) + ".png";
        SCOPED_TRACE(name);
        const std::vector<unsigned char> pixels =
            patternPixels(c.width, height, c.channels, c.width);
        writePng("models/" + name, c.width, height, c.channels, pixels);
        // Unit 6 is chosen first so the checks below show that the loader binds on the caller's
        // active unit and leaves it selected.
        glActiveTexture(GL_TEXTURE6);

        GLuint texture = 0;
        const std::string out = captureStdout([&] { texture = loadTexture2D(name, "models"); });

        EXPECT_EQ(out, "");
        EXPECT_EQ(stateInt(GL_ACTIVE_TEXTURE), GL_TEXTURE6);
        EXPECT_EQ(stateInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
        // The loader has to restore the default unpack alignment after uploading rows of odd
        // widths.
        EXPECT_EQ(stateInt(GL_UNPACK_ALIGNMENT), 4);
        EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
                  static_cast<GLint>(c.format));
        EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), c.width);
        EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), height);
        // Level 1 is half the width rounded down, 5 to 2 and 3 to 1, which shows mipmaps were
        // generated.
        EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), c.width / 2);
        EXPECT_EQ(textureInt(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureInt(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(textureInt(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(textureInt(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(readBack(GL_TEXTURE_2D, c.format, c.width, height, c.channels), pixels);
    }
}

TEST(Texture2D, UnreadableImageIsReportedByTheMaterialPathAndStillGetsAName) {
    ScratchDir scratch;
    writeFile("room/notAnImage.png", "this is text, not a picture");
    // A file with a valid-looking start that ends after 16 bytes.
    writeFile("room/truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile("room/empty.jpg", "");
    const char* const paths[] = {"missing.png", "notAnImage.png", "truncated.png", "empty.jpg",
                                 "sub/missing.png"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        GLuint texture = 0;
        const std::string out = captureStdout([&] { texture = loadTexture2D(path, "room"); });
        // The message carries the path exactly as given, without the folder in front.
        EXPECT_EQ(out, std::string("Texture failed to load at path: ") + path + "\n");
        EXPECT_NE(texture, 0u);
        // A name is generated but never bound to a target, so GL does not yet count it as a
        // texture.
        EXPECT_EQ(glIsTexture(texture), GL_FALSE) << "never bound to a target";
    }
}

TEST(CubemapFaces, MissingThirdFaceLeavesPositiveYEmptyAndPrintsNothing) {
    ScratchDir scratch;
    std::vector<std::string> faces;
    for (int i = 0; i < 6; ++i) {
        faces.push_back("skybox/face" + std::to_string(i) + ".jpg");
        // Face index 2 gets no file, leaving the third face missing.
        if (i != 2) writeJpeg(faces.back(), 8, 8, 3, patternPixels(8, 8, 3, i));
    }
    // Unit 5 is selected beforehand. Afterwards unit 1 is expected, so the cube map loader
    // switches to unit 1 and leaves it there.
    glActiveTexture(GL_TEXTURE5);

    GLuint cubemap = 0;
    const std::string out = captureStdout([&] { cubemap = loadCubemapFaces(faces); });

    EXPECT_EQ(out, "");
    EXPECT_EQ(stateInt(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(stateInt(GL_TEXTURE_BINDING_CUBE_MAP), static_cast<GLint>(cubemap));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i);
        // Index 2 is POSITIVE_Y. A width of 0 there means no image was ever specified for that
        // face.
        EXPECT_EQ(textureLevelInt(face, 0, GL_TEXTURE_WIDTH), i == 2 ? 0 : 8);
        if (i != 2) {
            EXPECT_EQ(textureLevelInt(face, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
        }
    }
    // Minification is plain linear with no mipmap filter.
    EXPECT_EQ(textureInt(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureInt(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        EXPECT_EQ(textureInt(GL_TEXTURE_CUBE_MAP, wrap), GL_CLAMP_TO_EDGE);
    }
}

// A face is read as the data it holds: RGBA drops its alpha, a grey face (with or without
// alpha) stays grey. Width 5 gives rows that are not a multiple of four bytes.
TEST(CubemapFaces, FacesOfOneTwoAndFourChannelsUploadTheirOwnColors) {
    ScratchDir scratch;
    const int size = 5;
    // Each face has its own channel count, two of them grey and one with alpha, to cover every
    // conversion.
    const int channelsOfFace[6] = {1, 2, 3, 4, 3, 1};
    std::vector<std::string> faces;
    std::vector<std::vector<unsigned char>> written;
    for (int i = 0; i < 6; ++i) {
        faces.push_back("skybox/face" + std::to_string(i) + ".png");
        written.push_back(patternPixels(size, size, channelsOfFace[i], i));
        writePng(faces.back(), size, size, channelsOfFace[i], written.back());
    }

    const GLuint cubemap = loadCubemapFaces(faces);

    EXPECT_EQ(stateInt(GL_UNPACK_ALIGNMENT), 4);
    // readBack reads from whatever cube map is bound, so the result is bound here.
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemap);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int channels = channelsOfFace[i];
        std::vector<unsigned char> expected;
        for (int p = 0; p < size * size; ++p) {
            // Grey faces repeat channel 0 into red, green and blue, while three- and four-channel
            // faces keep their first three channels. For the two-channel face, pixel p takes byte
            // p*2 three times.
            for (int c = 0; c < 3; ++c) {
                const int source = channels < 3 ? 0 : c;
                expected.push_back(written[i][static_cast<size_t>(p * channels + source)]);
            }
        }
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i);
        // Every face is stored as RGB, whatever channel count its file held.
        EXPECT_EQ(textureLevelInt(face, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
        EXPECT_EQ(readBack(face, GL_RGB, size, size, 3), expected);
    }
}
