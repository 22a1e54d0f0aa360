// The light cube: drawn in exactly the light colour into the scene output and boosted into the
// bright-parts output so it blooms, hidden wherever nearer geometry was drawn first.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "LightSourcePass.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The side of the square render target, in pixels.
constexpr int kSize = 32;

struct LightColorCase {
    const char* name;
    glm::vec3 color;
};

void PrintTo(const LightColorCase& c, std::ostream* os) { *os << c.name; }

class LightCube : public ::testing::TestWithParam<LightColorCase> {};

TEST_P(LightCube, DrawnInTheLightColorGlowingAndHiddenBehindNearerGeometry) {
    ASSERT_NE(testWindow(), nullptr);
    const Shader lightShader = buildQuiet("LightModelShader");
    // This is a second program built from the same sources. Uniforms set on the occluder's program
    // object therefore do not carry over into the light pass's program.
    const Shader occluderShader = buildQuiet("LightModelShader");
    // Attachment 0 receives the scene and attachment 1 the bright parts.
    const SmallTarget target = makeSmallTarget(kSize, kSize, GL_RGBA16F, 2);
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    const glm::mat4 view(1.0f);

    // The lit room comes first: here a blue pane covering the left half of the view, nearer
    // than the cube.
    const Model occluder =
        makeSquareModel(1.5f, glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0.0f, -1.5f)));
    const glm::vec3 occluderColor(0.0f, 0.0f, 1.0f);
    bindAndClear(target, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    activate(occluderShader);
    setUniformMat4(occluderShader, "projection", projection);
    setUniformMat4(occluderShader, "view", view);
    setUniformMat4(occluderShader, "model", occluder.modelMatrix);
    setUniformVec3(occluderShader, "lightColor", occluderColor);
    draw(occluder, occluderShader);

    PointLightTargets targets;
    targets.lightColor = GetParam().color;
    const Model cube = makeCubeModel(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -3.0f)));
    // The light pass runs after the pane, against the depth the pane left behind.
    renderLightSource(lightShader, projection, view, targets, cube);

    const std::vector<glm::vec3> scene = readAttachment(target, 0);
    const std::vector<glm::vec3> bright = readAttachment(target, 1);
    // All three samples lie in row 16. With kSize 32 they are columns 17 (index 529), 14 (index
    // 526) and 30 (index 542).
    const size_t rightOfCentre = (kSize / 2) * kSize + kSize / 2 + 1;
    const size_t leftOfCentre = (kSize / 2) * kSize + kSize / 2 - 2;
    const size_t farRight = (kSize / 2) * kSize + kSize - 2;

    // Exact equality: the scene output holds the light colour with no shading applied.
    EXPECT_EQ(scene[rightOfCentre], targets.lightColor);
    EXPECT_EQ(scene[leftOfCentre], occluderColor) << "the cube shows through nearer geometry";
    EXPECT_EQ(scene[farRight], glm::vec3(0.0f)) << "the cube is larger than it should be";
    for (int c = 0; c < 3; ++c) {
        // The bright output must exceed the light colour in every component, not merely copy it.
        EXPECT_GT(bright[rightOfCentre][c], targets.lightColor[c]) << "no glow in component " << c;
    }
    // At least one component must pass 1.0, even for the warm colour whose largest component is
    // 0.75.
    EXPECT_GT(std::max(bright[rightOfCentre].r,
                       std::max(bright[rightOfCentre].g, bright[rightOfCentre].b)),
              1.0f);
}

INSTANTIATE_TEST_SUITE_P(Colors, LightCube,
                         ::testing::Values(LightColorCase{"StartWhite", {1.0f, 1.0f, 1.0f}},
                                           LightColorCase{"AnimatedWarm", {0.75f, 0.625f, 0.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
