// The six sky faces: square three-channel 1024 images whose texels along every shared edge match
// the texels across the edge on the neighbouring face, as OpenGL's cube-map orientation pairs them.
#include "GlFixtures.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// lookup and difference index every face as kFaceSize square with 3 channels, rather than by its
// own width, so any test that calls them checks the width and channels first.
constexpr int kFaceSize = 1024;
// The order follows OpenGL's cube-map faces, +X, -X, +Y, -Y, +Z, -Z, so index f here is the face
// number that lookup returns.
const char* const kFaces[6] = {"resources/skybox/right.jpg", "resources/skybox/left.jpg",
                               "resources/skybox/top.jpg",   "resources/skybox/bottom.jpg",
                               "resources/skybox/back.jpg",  "resources/skybox/front.jpg"};

struct Face {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
};

// The decoded bytes are copied into the vector before the stb buffer is freed. A file that fails
// to decode leaves pixels empty.
Face loadFace(const char* file) {
    Face face;
    unsigned char* data = stbi_load(file, &face.width, &face.height, &face.channels, 0);
    if (data != nullptr) {
        face.pixels.assign(data,
                           data + static_cast<size_t>(face.width) * face.height * face.channels);
    }
    stbi_image_free(data);
    return face;
}

// The face and texel that OpenGL samples for a direction.
void lookup(const glm::vec3& d, int& face, int& column, int& row) {
    const glm::vec3 a = glm::abs(d);
    float sc, tc, ma;
    // The major axis picks the face. On ties x wins over y, and y wins over z, so a direction on
    // an edge or corner still maps to exactly one face.
    if (a.x >= a.y && a.x >= a.z) {
        face = d.x > 0 ? 0 : 1;
        ma = a.x;
        sc = d.x > 0 ? -d.z : d.z;
        tc = -d.y;
    } else if (a.y >= a.z) {
        face = d.y > 0 ? 2 : 3;
        ma = a.y;
        sc = d.x;
        tc = d.y > 0 ? d.z : -d.z;
    } else {
        face = d.z > 0 ? 4 : 5;
        ma = a.z;
        sc = d.z > 0 ? d.x : -d.x;
        tc = -d.y;
    }
    // Example: d = (1, 0.5, -0.5) gives face 0, ma = 1, sc = 0.5 and tc = -0.5. That makes column
    // (1.5 * 0.5 * 1024) = 768 and row 256. The clamp keeps sc/ma = 1, which would give 1024, on
    // the last texel.
    column = std::clamp(static_cast<int>((sc / ma + 1.0f) * 0.5f * kFaceSize), 0, kFaceSize - 1);
    row = std::clamp(static_cast<int>((tc / ma + 1.0f) * 0.5f * kFaceSize), 0, kFaceSize - 1);
}

// Mean absolute difference over the three channels, on the 0 to 255 scale.
float difference(const Face& a, int ac, int ar, const Face& b, int bc, int br) {
    float sum = 0.0f;
    for (int c = 0; c < 3; ++c) {
        sum += std::fabs(static_cast<float>(a.pixels[(ar * kFaceSize + ac) * 3 + c]) -
                         static_cast<float>(b.pixels[(br * kFaceSize + bc) * 3 + c]));
    }
    return sum / 3.0f;
}

TEST(SkyFaces, AreSquareThreeChannel1024Images) {
    for (const char* file : kFaces) {
        const Face face = loadFace(file);
        EXPECT_EQ(face.width, kFaceSize) << file;
        EXPECT_EQ(face.height, kFaceSize) << file;
        EXPECT_EQ(face.channels, 3) << file;
    }
}

// Across each edge the neighbour texel should differ no more than the next texel inward does
// (the sky's own detail), plus a little JPEG noise. A face turned or mirrored fails by far.
TEST(SkyFaces, MeetWithoutSeams) {
    std::vector<Face> faces;
    for (const char* file : kFaces) {
        faces.push_back(loadFace(file));
        ASSERT_EQ(faces.back().width, kFaceSize) << file;
        ASSERT_EQ(faces.back().channels, 3) << file;
    }
    // One texel's width in face coordinates, which run from -1 to 1.
    const float texel = 2.0f / kFaceSize;
    for (int f = 0; f < 6; ++f) {
        for (int edge = 0; edge < 4; ++edge) {
            float across = 0.0f, inward = 0.0f;
            for (int i = 0; i < kFaceSize; ++i) {
                // The walk follows edge 0 (left column), edge 1 (right column), edge 2 (top row)
                // or edge 3 (bottom row). The step points one texel outward, off the face.
                int column = i, row = i, stepColumn = 0, stepRow = 0;
                if (edge == 0) {
                    column = 0;
                    stepColumn = -1;
                }
                if (edge == 1) {
                    column = kFaceSize - 1;
                    stepColumn = 1;
                }
                if (edge == 2) {
                    row = 0;
                    stepRow = -1;
                }
                if (edge == 3) {
                    row = kFaceSize - 1;
                    stepRow = 1;
                }
                // This is the centre of the texel just past the edge. For column 0 and step -1, sc
                // = -1 - 1/1024, which lies outside the face, so the resulting direction resolves
                // onto a neighbour. ASSERT_NE checks that it did.
                const float sc = -1.0f + (column + 0.5f + stepColumn) * texel;
                const float tc = -1.0f + (row + 0.5f + stepRow) * texel;
                int nf, nc, nr;
                lookup(cubeFaceDirection(f, sc, tc), nf, nc, nr);
                ASSERT_NE(nf, f);
                across += difference(faces[f], column, row, faces[nf], nc, nr);
                // The same edge texel against its inward neighbour gives the sky's own
                // texel-to-texel variation, the baseline for the seam.
                inward +=
                    difference(faces[f], column, row, faces[f], column - stepColumn, row - stepRow);
            }
            across /= kFaceSize;
            inward /= kFaceSize;
            EXPECT_LE(across, 1.5f * inward + 2.0f) << kFaces[f] << " edge " << edge;
        }
    }
}

// Daylight: the top is brighter and bluer than the ground below.
TEST(SkyFaces, ShowSkyAboveAndGroundBelow) {
    // Index 2 is the top face and index 3 the bottom. The loop walks the top face's size over
    // both, so the two must be the same size.
    const Face top = loadFace(kFaces[2]), bottom = loadFace(kFaces[3]);
    ASSERT_FALSE(top.pixels.empty());
    ASSERT_FALSE(bottom.pixels.empty());
    glm::vec3 up(0.0f), down(0.0f);
    for (size_t i = 0; i < top.pixels.size(); i += 3) {
        up += glm::vec3(top.pixels[i], top.pixels[i + 1], top.pixels[i + 2]);
        down += glm::vec3(bottom.pixels[i], bottom.pixels[i + 1], bottom.pixels[i + 2]);
    }
    EXPECT_GT(up.b, up.r);
    EXPECT_GT(up.r + up.g + up.b, down.r + down.g + down.b);
    EXPECT_GT(down.g, down.b);
}

}  // namespace
