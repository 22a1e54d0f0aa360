// The user's sky: an equirectangular image turned into cube faces (each face looking where it
// should), an HDR image keeping its range through the sky shader's decode, a folder of six faces,
// and every kind of path it refuses with its reason.
#include "EquirectSky.h"
#include "Fixtures.h"
#include "ForgedFiles.h"
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "UserFileFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(EquirectSky, EncodeIsTheInverseOfTheShadersDecodeOverTheWholeRange) {
    for (const float light : {0.0f, 0.001f, 0.2f, 1.0f, 40.0f, 1000.0f}) {
        SCOPED_TRACE(light);
        EXPECT_NEAR(skyDecode(skyEncode(light)), light, 1e-5f + 1e-5f * light);
    }
}

// The colour of the texel at the middle of a face (column and row side / 2).
glm::vec3 middleOf(const SkyFaces& faces, int face) {
    const std::size_t at =
        (static_cast<std::size_t>(faces.side / 2) * faces.side + faces.side / 2) * 3;
    return glm::vec3(faces.bytes[face][at], faces.bytes[face][at + 1], faces.bytes[face][at + 2]);
}

TEST(EquirectSky, EachFaceSamplesTheImageWhereItLooks) {
    ScratchDir scratch;
    writeFile("sky.png", equirectPng(64, 32));
    SkyFaces faces;
    std::string reason;
    ASSERT_TRUE(readSkyPath("sky.png", faces, reason)) << reason;
    EXPECT_EQ(faces.side, 16);  // a quarter of the width
    EXPECT_FALSE(faces.hdr);
    // Red is the longitude (the middle column looks towards -Z, +X a quarter turn right of it),
    // green the latitude (0 straight up, 255 straight down). The middle texel of an even face is
    // half a texel off its axis, hence the tolerance.
    struct Case {
        int face;
        float red;    // < 0: any (straight up or down, every longitude meets)
        float green;
    };
    const std::vector<Case> cases = {
        {0, 0.75f * 255, 127.5f},  // +X
        {1, 0.25f * 255, 127.5f},  // -X
        {2, -1.0f, 0.0f},          // +Y
        {3, -1.0f, 255.0f},        // -Y
        {5, 0.5f * 255, 127.5f},   // -Z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const glm::vec3 colour = middleOf(faces, c.face);
        if (c.red >= 0.0f) {
            EXPECT_NEAR(colour.r, c.red, 6.0f);
        }
        EXPECT_NEAR(colour.g, c.green, 12.0f);
        EXPECT_EQ(colour.b, 128.0f);
    }
}

TEST(EquirectSky, AnHdrImageKeepsItsRangeThroughTheShadersDecode) {
    ScratchDir scratch;
    writeFile("bright.hdr", uniformHdr(64, 32, 40.0f, 2.0f, 0.25f));
    SkyFaces faces;
    std::string reason;
    ASSERT_TRUE(readSkyPath("bright.hdr", faces, reason)) << reason;
    ASSERT_TRUE(faces.hdr);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        ASSERT_EQ(faces.floats[face].size(), static_cast<std::size_t>(16 * 16 * 3));
        // The .hdr format keeps about 1% precision.
        EXPECT_NEAR(skyDecode(faces.floats[face][0]), 40.0f, 0.4f);
        EXPECT_NEAR(skyDecode(faces.floats[face][1]), 2.0f, 0.02f);
        EXPECT_NEAR(skyDecode(faces.floats[face][2]), 0.25f, 0.0025f);
    }
    // On the GPU as half floats, brighter than 1.
    const GLuint cubemap = uploadSkyFaces(faces, reason);
    ASSERT_NE(cubemap, 0u) << reason;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_INTERNAL_FORMAT,
                             &format);
    EXPECT_EQ(format, GL_RGB16F);
    std::vector<float> texels(16 * 16 * 3);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_RGB, GL_FLOAT, texels.data());
    EXPECT_NEAR(skyDecode(texels[0]), 40.0f, 0.6f);
    glDeleteTextures(1, &cubemap);
}

TEST(EquirectSky, AFolderOfSixFacesNamedAsOursIsTheCube) {
    ScratchDir scratch;
    for (int face = 0; face < 6; ++face) {
        const std::vector<unsigned char> grey(8 * 8, static_cast<unsigned char>(40 * face));
        writePng(std::string("faces/") + kSkyFaceNames[face], 8, 8, 1, grey);
    }
    SkyFaces faces;
    std::string reason;
    ASSERT_TRUE(readSkyPath("faces", faces, reason)) << reason;
    EXPECT_EQ(faces.side, 8);
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(middleOf(faces, face), glm::vec3(static_cast<float>(40 * face)));
}

TEST(EquirectSky, BadPathsAreRefusedWithTheirReason) {
    ScratchDir scratch;
    const auto folderWithout = [](const char* folder, int missing) {
        for (int face = 0; face < 6; ++face)
            if (face != missing)
                writeFile(std::string(folder) + "/" + kSkyFaceNames[face], encodePng(8, 8, 3));
    };
    struct Case {
        const char* path;
        std::function<void()> make;
        const char* reason;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"missing.hdr", [] {}, "no such file or folder"},
        {"pipe.png", [] { ASSERT_EQ(mkfifo("pipe.png", 0600), 0); },
         "not a regular file or a folder"},
        {"empty.png", [] { writeFile("empty.png", ""); }, "empty"},
        {"garbage.jpg", [] { writeFile("garbage.jpg", garbage(4096, 3)); }, "not an image"},
        {"cut.hdr", [] { writeFile("cut.hdr", firstPart(uniformHdr(64, 32, 1, 1, 1), 0.05)); },
         "not an image"},
        {"square.png", [] { writeFile("square.png", equirectPng(64, 64)); },
         "64x64, not twice as wide as high"},
        {"huge.png", [] { writeFile("huge.png", pngWithHeaderSize(100000, 50000)); },
         "not an image"},
        {"noTop", [&] { folderWithout("noTop", 2); }, "top.jpg is missing"},
        {"oddFace", [&] {
             folderWithout("oddFace", 4);
             writeFile("oddFace/back.jpg", encodePng(8, 4, 3));
         }, "back.jpg is 8x4; the faces are square and of one size"},
        {"pipeFace", [&] {
             folderWithout("pipeFace", 0);
             ASSERT_EQ(mkfifo("pipeFace/right.jpg", 0600), 0);
         }, "right.jpg: not a regular file"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.make();
        SkyFaces faces;
        std::string reason;
        EXPECT_FALSE(readSkyPath(c.path, faces, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

}  // namespace
