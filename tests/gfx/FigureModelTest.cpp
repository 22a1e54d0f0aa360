// The user's figure: the model formats it reads (OBJ, glTF 2.0 as text and binary), where it is
// placed, and every kind of file it refuses with its reason, within the limits it keeps.
#include "FigureModel.h"
#include "Fixtures.h"
#include "ForgedFiles.h"
#include "UserFileFixtures.h"

#include <assimp/cimport.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(FigureModel, DebiansAssimpReadsObjGltfGlbAndFbx) {
    for (const char* extension : {".obj", ".gltf", ".glb", ".fbx"}) {
        SCOPED_TRACE(extension);
        // The Assimp library linked in must accept every extension the figure reader is meant to
        // take, FBX included, even though only three formats are read below.
        EXPECT_EQ(aiIsExtensionSupported(extension), AI_TRUE);
    }
}

TEST(FigureModel, EachFormatGivesThePyramidsTrianglesAndBox) {
    ScratchDir scratch;
    struct Case {
        const char* file;
        std::string contents;
    };
    // The same pyramid in each format, so every format must give the same triangles and the same
    // box.
    const std::vector<Case> cases = {
        {"pyramid.obj", objText(kPyramidPositions, kPyramidTriangles)},
        {"pyramid.gltf", gltfText(kPyramidPositions, kPyramidTriangles)},
        {"pyramid.glb", glbBytes(kPyramidPositions, kPyramidTriangles)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(c.file, c.contents);
        FigureGeometry geometry;
        std::string reason;
        ASSERT_TRUE(readFigureFile(c.file, geometry, reason)) << reason;
        // The index count equals the length of the pyramid's index list, so no triangle is lost or
        // added in reading.
        EXPECT_EQ(geometry.indices.size(), kPyramidTriangles.size());
        EXPECT_TRUE(vec3Near(geometry.low, glm::vec3(-0.5f, -1.0f, -0.5f), 1e-6f));
        EXPECT_TRUE(vec3Near(geometry.high, glm::vec3(0.5f, 1.0f, 0.5f), 1e-6f));
        // Normals are made where the file has none: every vertex gets a unit normal.
        for (const Vertex& vertex : geometry.vertices)
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
}

TEST(FigureModel, PlacementPutsTheBaseOnTheSpotAtTheGivenHeight) {
    FigureGeometry geometry;
    geometry.low = glm::vec3(2.0f, -1.0f, 4.0f);
    geometry.high = glm::vec3(4.0f, 1.0f, 8.0f);
    // The box is 2 high, so a height of 3 scales it by 1.5. The base middle (3, -1, 6) lands on
    // the spot (0, -4.9, 3); the top middle goes 3 higher, to y -1.9; and (4, -1, 6), 1 to the
    // right of the middle, becomes 1.5 after scaling and then -1.5 after a half turn.
    const glm::mat4 placement = figurePlacement(geometry, glm::vec3(0.0f, -4.9f, 3.0f), 3.0f, 180.0f);
    // The middle of the base lands on the spot; the top at the height above it; turned about +Y.
    EXPECT_TRUE(vec3Near(glm::vec3(placement * glm::vec4(3.0f, -1.0f, 6.0f, 1.0f)),
                         glm::vec3(0.0f, -4.9f, 3.0f), 1e-5f));
    EXPECT_TRUE(vec3Near(glm::vec3(placement * glm::vec4(3.0f, 1.0f, 6.0f, 1.0f)),
                         glm::vec3(0.0f, -1.9f, 3.0f), 1e-5f));
    EXPECT_TRUE(vec3Near(glm::vec3(placement * glm::vec4(4.0f, -1.0f, 6.0f, 1.0f)),
                         glm::vec3(-1.5f, -4.9f, 3.0f), 1e-5f));
}

// Triangles of the same corner over and over: a small file of more triangles than the limit.
std::string objOfTriangles(std::size_t count) {
    // Three corners, then count faces all made of the same three vertices (OBJ counts vertices
    // from 1); each face line is 8 characters, which is what the reserve allows for.
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    text.reserve(text.size() + count * 8);
    for (std::size_t i = 0; i < count; ++i) text += "f 1 2 3\n";
    return text;
}

TEST(FigureModel, BadFilesAreRefusedWithTheirReason) {
    ScratchDir scratch;
    // All three corners have y 0, so the triangle has width and depth but no height.
    const std::vector<float> flat = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The third corner's x is NaN, so its position is not a finite number.
    const std::vector<float> withNan = {0, 0, 0, 1, 0, 0, NAN, 1, 0};
    struct Case {
        const char* file;
        std::function<void()> make;
        const char* reason;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"missing.obj", [] {}, "no such file"},
        {"folder.obj", [] { std::filesystem::create_directory("folder.obj"); },
         "not a regular file"},
        {"pipe.obj", [] { ASSERT_EQ(mkfifo("pipe.obj", 0600), 0); }, "not a regular file"},
        {"empty.obj", [] { writeFile("empty.obj", ""); }, "empty"},
        {"garbage.fbx", [] { writeFile("garbage.fbx", garbage(4096, 7)); },
         "not a model Assimp reads"},
        {"cut.gltf", [] { writeFile("cut.gltf", firstPart(gltfText(kPyramidPositions,
                                                                   kPyramidTriangles), 0.5)); },
         "not a model Assimp reads"},
        {"huge.obj", [] {
             // One real line, then the file is stretched with zero bytes to one byte past the
             // limit, giving a file over 64 MB without writing that much text; the size must be
             // refused before any parse.
             std::ofstream("huge.obj") << "v 0 0 0\n";
             std::filesystem::resize_file("huge.obj", kLargestFigureFileBytes + 1);
         }, "larger than 64 MB"},
        {"points.obj", [] { writeFile("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"); },
         "no triangles"},
        {"lines.obj", [] { writeFile("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 3\n"); },
         "no triangles"},
        {"flat.obj", [&] { writeFile("flat.obj", objText(flat, {0, 1, 2})); }, "no height"},
        {"nan.gltf", [&] { writeFile("nan.gltf", gltfText(withNan, {0, 1, 2})); },
         "not a finite number"},
        {"million.obj", [] {
             // One triangle past the limit, 1000001, as the expected reason shows.
             writeFile("million.obj", objOfTriangles(kLargestFigureTriangles + 1));
         }, "1000001 triangles, more than 1000000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.make();
        FigureGeometry geometry;
        std::string reason;
        EXPECT_FALSE(readFigureFile(c.file, geometry, reason));
        // The reason only has to contain the expected words; the rest of it may differ.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // A refused file leaves the geometry without indices.
        EXPECT_TRUE(geometry.indices.empty());
    }
}

TEST(FigureModel, UnreadableFileIsRefused) {
    // Permission bits do not stop root, so the file would be read and the test could not pass.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchDir scratch;
    writeFile("locked.obj", objText(kPyramidPositions, kPyramidTriangles));
    // Mode 0 takes away every permission, so opening the file for reading fails even though it
    // exists and is a regular file.
    chmod("locked.obj", 0);
    FigureGeometry geometry;
    std::string reason;
    EXPECT_FALSE(readFigureFile("locked.obj", geometry, reason));
    EXPECT_EQ(reason, "cannot be read");
}

}  // namespace
