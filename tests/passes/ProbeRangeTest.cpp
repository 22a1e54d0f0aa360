// The probe's faces are 8-bit, yet the figure must show the room as the lit and sky programs
// drew it: a dark sky gradient without contour steps and a surface brighter than 1 without
// clipping. Both go through the real capture, the glass of index 1 (which shows the probe along
// the view ray unchanged) and, for the reference, the real lit and sky passes after the capture.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "Camera.h"
#include "EnvironmentCapture.h"
#include "FigurePass.h"
#include "FrameState.h"
#include "LitScenePass.h"
#include "Skybox.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const glm::vec3 kCentre(0.0f, -3.5f, 3.0f);

class ProbeRange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testWindow(), nullptr);
        litShader = buildQuiet("LightingDepthNormalShader");
        skyShader = buildQuiet("SkyboxShader");
        skybox = makeDirectionSky();
        reflectionShader = buildQuiet("ReflectionShader");
        refractionShader = buildQuiet("RefractionShader");
        createEnvironmentProbe(probe);
        target = makeSmallTarget(kSize, kSize, GL_RGBA16F, 2);

        // Looking into the -X face, 22 degrees off its axis, where the direction sky's red
        // channel is a dark gradient (0 on the axis, 0.12 encoded at 40 degrees from it); the
        // view stays inside that face.
        camera = Camera{};
        camera.position = kCentre;
        camera.yaw = 158.0f;
        updateVectors(camera);
        view = viewMatrix(camera);
        frameState.useReflection = false;
        frameState.refractiveIndex = 1.0f;
    }

    void capture(const ModelList& objects) {
        captureEnvironment(probe, kCentre, litShader, objects, targets, skyShader, skybox);
    }

    // The view through a pane of glass of index 1 that fills the view.
    std::vector<glm::vec3> throughGlass() {
        const Model pane = makeSquareModel(
            1.0f, glm::inverse(view) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1)));
        bindAndClear(target, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        renderEnvironmentMapped(probe, reflectionShader, refractionShader, projection, view, camera,
                                pane);
        return readAttachment(target, 0);
    }

    static constexpr int kSize = 32;
    Shader litShader;
    Shader skyShader;
    Skybox skybox;
    Shader reflectionShader;
    Shader refractionShader;
    EnvironmentProbe probe;
    SmallTarget target;
    PointLightTargets targets;
    glm::mat4 view{1.0f};
    glm::mat4 projection = glm::perspective(glm::radians(30.0f), 1.0f, 0.1f, 100.0f);
};

// Stored as linear light, the gradient's 8-bit steps were 1/255 apart: about 0.002 off.
TEST_F(ProbeRange, DarkSkyGradientKeepsItsShades) {
    capture({});
    const std::vector<glm::vec3> glass = throughGlass();

    bindAndClear(target, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    renderSkybox(skyShader, camera, projection, skybox);
    const std::vector<glm::vec3> sky = readAttachment(target, 0);

    float darkest = 1.0f;
    float brightest = 0.0f;
    float largestError = 0.0f;
    for (size_t i = 0; i < sky.size(); ++i) {
        darkest = std::min(darkest, sky[i].r);
        brightest = std::max(brightest, sky[i].r);
        largestError = std::max(largestError, std::abs(glass[i].r - sky[i].r));
    }
    ASSERT_LT(darkest, 0.001f);
    ASSERT_GT(brightest, 0.004f) << "the view must hold a dark gradient";
    ASSERT_LT(brightest, 0.05f) << "the view must hold a dark gradient";
    EXPECT_LT(largestError, 0.001f);
}

struct BrightCase {
    const char* name;
    float lightColor;
};

void PrintTo(const BrightCase& c, std::ostream* os) { *os << c.name; }

class ProbeBright : public ProbeRange, public ::testing::WithParamInterface<BrightCase> {};

// A white wall lit only by the ambient term of a light beyond its reach, so its radiance is flat
// and set by the light's colour alone; the lit pass draws the same wall for the reference.
TEST_P(ProbeBright, SurfaceBrighterThanOneIsNotClipped) {
    const Model wall = makeSquareModel(
        1.0f, glm::inverse(view) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3)), true);
    targets.lightPos = kCentre + glm::vec3(0.0f, 100.0f, 0.0f);
    targets.lightColor = glm::vec3(GetParam().lightColor);

    capture({&wall});
    const glm::vec3 glass = throughGlass()[(kSize / 2) * kSize + kSize / 2];

    SmallTarget hdr = makeSmallTarget(kHdrWidth, kHdrHeight, GL_RGBA16F, 2);
    bindAndClear(hdr, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    renderLitScene(litShader, view, projection, targets, {&wall}, {});
    glm::vec3 lit(0.0f);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(kHdrWidth / 2, kHdrHeight / 2, 1, 1, GL_RGB, GL_FLOAT, &lit);

    ASSERT_GT(lit.r, 1.2f) << "the wall must be brighter than 1";
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(glass[c], lit[c], 0.05f * lit[c]) << "component " << c;
}

INSTANTIATE_TEST_SUITE_P(Radiances, ProbeBright,
                         ::testing::Values(BrightCase{"OneAndAHalf", 30.0f},
                                           BrightCase{"Four", 80.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
