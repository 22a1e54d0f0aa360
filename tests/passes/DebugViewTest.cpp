// The cube views unfold a cube map into the cross: each cell shows its face's directions, the
// probe (as it stores light) upright also while the capture turns its faces for the glass, the
// depth cube as plain grey depth although the texture compares; the image views show their
// texture clamped.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "DebugView.h"
#include "EnvironmentCapture.h"
#include "FrameState.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const glm::vec3 kCentre(0.0f, -3.5f, 3.0f);
constexpr int kCell = 32;  // the view drawn at 128 x 96, a quarter of a third of it per cell
constexpr float kTolerance = 0.03f;

// The direction the view shows at point (a, b) of a cell, both in [-1, 1] from its lower left,
// as the layout says: the middle row a panorama -X, -Z, +X, +Z; +Y above -Z, -Y below it.
glm::vec3 crossDirection(const char* label, float a, float b) {
    const std::string face = label;
    if (face == "-X") return {-1.0f, b, -a};
    if (face == "-Z") return {a, b, -1.0f};
    if (face == "+X") return {1.0f, b, a};
    if (face == "+Z") return {-a, b, 1.0f};
    if (face == "+Y") return {a, 1.0f, b};
    return {a, -1.0f, -b};
}

// A depth the shadow fixture stores for direction d, different along every axis.
float depthFor(const glm::vec3& d) {
    return 0.5f + 0.45f * glm::dot(glm::normalize(d), glm::normalize(glm::vec3(0.3f, 0.5f, 0.8f)));
}

GLuint makeDepthCube(int size) {
    GLuint cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    std::vector<float> depths(static_cast<size_t>(size * size));
    for (int face = 0; face < 6; ++face) {
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
                depths[static_cast<size_t>(row * size + column)] = depthFor(
                    faceDirection(face, (column + 0.5f) / size, (row + 0.5f) / size));
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0,
                     GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     depths.data());
    }
    // As the real one: a comparing texture, which the view must read as plain depth.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return cube;
}

class Views : public SkyAndFlatScene {
protected:
    void SetUp() override {
        SkyAndFlatScene::SetUp();
        target = makeSmallTarget(4 * kCell, 3 * kCell);
    }

    std::vector<glm::vec3> draw(View view, const ViewSources& sources) {
        bindAndClear(target, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        drawDebugView(debugView, view, sources);
        return readAttachment(target, 0);
    }

    // The pixel at (a, b) of a cell, row 0 of the read-back at the bottom.
    glm::vec3 at(const std::vector<glm::vec3>& pixels, const CrossCell& cell, float a, float b) {
        const int x = cell.column * kCell + static_cast<int>((a + 1.0f) * 0.5f * kCell);
        const int y = (2 - cell.row) * kCell + static_cast<int>((b + 1.0f) * 0.5f * kCell);
        return pixels[static_cast<size_t>(y * target.width + x)];
    }

    SmallTarget target;
    DebugView debugView;
};

const float kSpots[] = {-0.6f, 0.0f, 0.55f};

TEST_F(Views, ProbeFacesSitInTheCrossUprightWhetherTheCaptureTurnedThemOrNot) {
    EnvironmentProbe probe;
    createEnvironmentProbe(probe);
    for (const bool reflecting : {true, false}) {
        SCOPED_TRACE(reflecting ? "mirror" : "glass");
        frameState.useReflection = reflecting;
        captureEnvironment(probe, kCentre, flatShader, {}, PointLightTargets{}, skyShader, skybox);
        ViewSources sources;
        sources.probeCube = probe.cubemap;
        sources.probeSize = probe.size;
        sources.probeTurned = !reflecting;
        const std::vector<glm::vec3> pixels = draw(View::Probe, sources);
        for (const CrossCell& cell : kCrossCells)
            for (const float a : kSpots)
                for (const float b : kSpots) {
                    const glm::vec3 sky = directionColor(crossDirection(cell.label, a, b));
                    const glm::vec3 expected = probeEncoded(srgbDecoded(sky));
                    const glm::vec3 actual = at(pixels, cell, a, b);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_NEAR(actual[c], expected[c], kTolerance)
                            << cell.label << " at " << a << ", " << b << " component " << c;
                }
        EXPECT_EQ(at(pixels, {0, 0, "corner"}, 0.0f, 0.0f), glm::vec3(0.0f));
        EXPECT_EQ(at(pixels, {3, 2, "corner"}, 0.0f, 0.0f), glm::vec3(0.0f));
    }
}

TEST_F(Views, ShadowFacesShowPlainDepthAsGreyInTheCross) {
    ViewSources sources;
    sources.depthCubeSize = 64;
    sources.depthCube = makeDepthCube(sources.depthCubeSize);
    const std::vector<glm::vec3> pixels = draw(View::Shadow, sources);
    for (const CrossCell& cell : kCrossCells)
        for (const float a : kSpots)
            for (const float b : kSpots) {
                const float expected = depthFor(crossDirection(cell.label, a, b));
                const glm::vec3 actual = at(pixels, cell, a, b);
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(actual[c], expected, kTolerance) << cell.label << " at " << a
                                                                << ", " << b << " component " << c;
            }
    // The sampler object leaves the texture comparing, as the lit pass needs it.
    glBindTexture(GL_TEXTURE_CUBE_MAP, sources.depthCube);
    GLint mode = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, &mode);
    EXPECT_EQ(mode, GL_COMPARE_REF_TO_TEXTURE);
}

TEST_F(Views, ImageViewsShowTheirTextureClampedAndTheSceneWithTheExposure) {
    auto flatTexture = [](const glm::vec3& value) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const std::vector<glm::vec3> texels(16, value);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, 4, 4, 0, GL_RGB, GL_FLOAT, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return name;
    };
    ViewSources sources;
    sources.scene = flatTexture({0.2f, 0.6f, 3.0f});
    sources.bright = flatTexture({0.0f, 0.3f, 2.0f});
    sources.lastBlur = flatTexture({0.7f, 1.5f, 0.1f});
    sources.exposure = 0.5f;
    struct Case {
        View view;
        glm::vec3 expected;
    };
    const Case cases[] = {{View::Hdr, {0.1f, 0.3f, 1.0f}},
                          {View::Bright, {0.0f, 0.3f, 1.0f}},
                          {View::Blur, {0.7f, 1.0f, 0.1f}}};
    for (const Case& c : cases) {
        const glm::vec3 actual = draw(c.view, sources)[static_cast<size_t>(40 * target.width + 50)];
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], c.expected[i], 1.0f / 255.0f) << viewName(c.view) << " " << i;
    }
    // The final view draws nothing over the composite.
    const glm::vec3 untouched = draw(View::Final, sources)[0];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(untouched[i], 0.5f, 1.0f / 255.0f);
}

}  // namespace
