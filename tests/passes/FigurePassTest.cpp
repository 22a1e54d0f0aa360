// The mirror and glass figure: the toggle picks the program in the same call, "ratio" is sent
// only while refracting, any index the keys can reach gives finite glass, and glass of index 1
// over a turned capture shows the room exactly as it lies behind it, upright and without seams
// across the cube's edges.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "Camera.h"
#include "EnvironmentCapture.h"
#include "FigurePass.h"
#include "FrameState.h"
#include "Skybox.h"
#include "TextureUnits.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kUntouchedRatio = 0.125f;

class FigurePass : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testWindow(), nullptr);
        reflectionShader = buildQuiet("ReflectionShader");
        refractionShader = buildQuiet("RefractionShader");
        activate(refractionShader);
        glUniform1f(glGetUniformLocation(refractionShader.id, "ratio"), kUntouchedRatio);
        createEnvironmentProbe(probe);
        // A mid-grey room, so the drawn figure stands out from the black clear colour.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        for (GLenum face = 0; face < 6; ++face) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, probe.cubemap, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        target = makeSmallTarget(16, 16, GL_RGBA16F, 2);
        figure =
            makeSquareModel(1.0f, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -3.0f)));
    }

    float ratioInRefractionProgram() const {
        GLfloat ratio = 0.0f;
        glGetUniformfv(refractionShader.id, glGetUniformLocation(refractionShader.id, "ratio"),
                       &ratio);
        return ratio;
    }

    void renderFigure() {
        bindAndClear(target, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        renderEnvironmentMapped(probe, reflectionShader, refractionShader, projection,
                                glm::mat4(1.0f), viewer, figure);
    }

    Shader reflectionShader;
    Shader refractionShader;
    EnvironmentProbe probe;
    SmallTarget target;
    Model figure;
    Camera viewer;
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
};

struct ToggleCase {
    const char* name;
    bool useReflection;
    float refractiveIndex;
    bool expectRefraction;
    float expectedRatio;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

const ToggleCase kToggleCases[] = {
    {"ReflectingSendsNoRatio", true, 1.54f, false, kUntouchedRatio},
    {"RefractingSendsInverseIndex", false, 1.54f, true, 1.0f / 1.54f},
    {"IndexOneGivesRatioOne", false, 1.0f, true, 1.0f},
    {"IndexBelowOneGivesRatioAboveOne", false, 0.8f, true, 1.25f},
};

class FigureToggle : public FigurePass, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(FigureToggle, PicksTheProgramAndSendsRatioOnlyWhenRefracting) {
    const ToggleCase& c = GetParam();
    frameState.useReflection = c.useReflection;
    frameState.refractiveIndex = c.refractiveIndex;
    renderFigure();

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current),
              c.expectRefraction ? refractionShader.id : reflectionShader.id);
    EXPECT_FLOAT_EQ(ratioInRefractionProgram(), c.expectedRatio);

    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    EXPECT_EQ(activeUnit, GL_TEXTURE2);
    GLint boundCubemap = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &boundCubemap);
    EXPECT_EQ(static_cast<GLuint>(boundCubemap), probe.cubemap);

    const std::vector<glm::vec3> pixels = readAttachment(target, 0);
    EXPECT_NE(pixels[8 * 16 + 8], glm::vec3(0.0f)) << "the figure was not drawn";
}

INSTANTIATE_TEST_SUITE_P(Toggles, FigureToggle, ::testing::ValuesIn(kToggleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The keys step the index without bound. Glass mixes two looks into the room, so over a sky
// with every value in [0, 1] each pixel must stay finite and within [0, 1]: zero, negative and
// extreme indices once gave NaN (black with a black bloom halo) or a Fresnel weight far outside
// [0, 1] (white or negative).
struct IndexCase {
    const char* name;
    float refractiveIndex;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class ExtremeIndex : public FigurePass, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(ExtremeIndex, GlassStaysFiniteAndWithinTheRoomsRange) {
    frameState.useReflection = false;
    captureEnvironment(probe, viewer.position, buildQuiet("LightModelShader"), {},
                       PointLightTargets{}, buildQuiet("SkyboxShader"), makeDirectionSky());
    frameState.refractiveIndex = GetParam().refractiveIndex;
    renderFigure();

    int lit = 0;
    for (int attachment = 0; attachment < 2; ++attachment) {
        const std::vector<glm::vec3> pixels = readAttachment(target, attachment);
        for (size_t i = 0; i < pixels.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                const float value = pixels[i][c];
                ASSERT_TRUE(std::isfinite(value))
                    << "attachment " << attachment << " pixel " << i << " component " << c;
                if (attachment == 0) {
                    ASSERT_GE(value, 0.0f) << "pixel " << i << " component " << c;
                    ASSERT_LE(value, 1.001f) << "pixel " << i << " component " << c;
                }
            }
            lit += attachment == 0 && pixels[i] != glm::vec3(0.0f);
        }
    }
    EXPECT_GT(lit, 16) << "the figure was not drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Indices, ExtremeIndex,
    ::testing::Values(IndexCase{"Zero", 0.0f}, IndexCase{"NegativeZero", -0.0f},
                      IndexCase{"MinusOneHundredth", -0.01f}, IndexCase{"MinusHalf", -0.5f},
                      IndexCase{"NearMinusOne", -0.99f}, IndexCase{"MinusOne", -1.0f},
                      IndexCase{"MinusThousand", -1000.0f}, IndexCase{"OneMillionth", 1e-6f},
                      IndexCase{"OneHundredth", 0.01f}, IndexCase{"BelowBlueCutoff", 0.04f},
                      IndexCase{"Hundred", 100.0f}, IndexCase{"Million", 1e6f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FigurePass, TogglingBackToReflectionStopsSendingRatio) {
    frameState.useReflection = false;
    frameState.refractiveIndex = 1.5f;
    renderFigure();
    EXPECT_FLOAT_EQ(ratioInRefractionProgram(), 1.0f / 1.5f);

    frameState.useReflection = true;
    frameState.refractiveIndex = 2.0f;
    renderFigure();
    EXPECT_FLOAT_EQ(ratioInRefractionProgram(), 1.0f / 1.5f);
}

// Glass of index 1 bends nothing; over a capture taken while refracting (faces turned) it must
// show the sky as drawn directly, in a view that straddles three faces of the cube.
TEST_F(FigurePass, GlassOfIndexOneShowsTheRoomBehindItUprightAndSeamless) {
    const Shader flatShader = buildQuiet("LightModelShader");
    const Shader skyShader = buildQuiet("SkyboxShader");
    const Skybox skybox = makeDirectionSky();

    viewer.position = glm::vec3(0.0f, -3.5f, 3.0f);
    viewer.yaw = 45.0f;
    viewer.pitch = 35.0f;
    updateVectors(viewer);
    const glm::mat4 view = viewMatrix(viewer);

    frameState.useReflection = false;
    frameState.refractiveIndex = 1.0f;
    captureEnvironment(probe, viewer.position, flatShader, {}, PointLightTargets{}, skyShader,
                       skybox);

    SmallTarget wide = makeSmallTarget(64, 64, GL_RGBA16F, 1);
    // A pane facing the viewer two units ahead, wide enough to fill the view.
    const Model pane = makeSquareModel(
        3.0f, glm::inverse(view) * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -2.0f)));
    bindAndClear(wide, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    renderEnvironmentMapped(probe, reflectionShader, refractionShader, projection, view, viewer,
                            pane);
    const std::vector<glm::vec3> throughGlass = readAttachment(wide, 0);

    bindAndClear(wide, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    renderSkybox(skyShader, viewer, projection, skybox);
    const std::vector<glm::vec3> direct = readAttachment(wide, 0);

    float largest = 0.0f;
    for (size_t i = 0; i < direct.size(); ++i) {
        const glm::vec3 d = glm::abs(throughGlass[i] - direct[i]);
        largest = std::max(largest, std::max(d.x, std::max(d.y, d.z)));
    }
    // The grazing corners mix in a few percent of reflection (Fresnel).
    EXPECT_LT(largest, 0.04f);
}

}  // namespace
