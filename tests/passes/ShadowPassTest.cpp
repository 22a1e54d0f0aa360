// The point-light shadow pass: the face table, the clear, which layer a caster lands in, what
// depth it stores, and face culling around the two-sided casters.
#include "PassFixtures.h"
#include "RenderTargets.h"
#include "ShadowPass.h"

#include <glad/gl.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kFaceSize = 32;

struct ShadowFixture {
    PointLightTargets targets;
    Shader shader;
    ShadowFixture() {
        targets.shadowWidth = kFaceSize;
        targets.shadowHeight = kFaceSize;
        targets.lightPos = glm::vec3(0.5f, -1.0f, 2.0f);
        initDepthCubemap(targets);
        shader = buildQuiet("PointLightShader");
        // Start from anything but the cleared value, so the pass's own clear shows.
        glBindFramebuffer(GL_FRAMEBUFFER, targets.depthCubemapFbo);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    std::vector<float> face(int i) const {
        return cubeFaceDepths(targets.depthCubemap, i, kFaceSize, kFaceSize);
    }
    float minDepth(int i) const {
        const std::vector<float> depths = face(i);
        return *std::min_element(depths.begin(), depths.end());
    }
};

// A quad one unit from the light on +X, facing the light, or facing away.
Model quadOnPlusX(const glm::vec3& lightPos, bool facingLight) {
    const glm::vec3 centre = lightPos + glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 u(0.0f, 1.0f, 0.0f);
    const glm::vec3 v(0.0f, 0.0f, 1.0f);
    return facingLight ? quadModel(centre, v, u, 1.0f, false)
                       : quadModel(centre, u, v, 1.0f, false);
}

TEST(ShadowPass, FaceMatricesLookAlongTheFaceTableWithItsUpVectors) {
    PointLightTargets targets;
    targets.lightPos = glm::vec3(0.5f, -1.0f, 2.0f);
    const ShadowMatrices matrices = shadowTransforms(targets);
    const glm::vec3 directions[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                              {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const glm::vec4 ahead =
            matrices[i] * glm::vec4(targets.lightPos + 2.0f * directions[i], 1.0f);
        EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
        EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-5f);
        EXPECT_GT(ahead.w, 0.0f);
        const glm::vec4 above =
            matrices[i] * glm::vec4(targets.lightPos + 2.0f * directions[i] + ups[i], 1.0f);
        EXPECT_NEAR(above.y / above.w, 0.5f, 1e-5f);  // 90-degree field: one unit up at two ahead
        EXPECT_NEAR(above.x / above.w, 0.0f, 1e-5f);
    }
}

TEST(ShadowPass, WithNoModelsEveryFaceIsClearedToOne) {
    ShadowFixture fixture;
    renderShadowCubemap(fixture.targets, fixture.shader, {}, {});
    for (int i = 0; i < 6; ++i) {
        const std::vector<float> depths = fixture.face(i);
        EXPECT_TRUE(std::all_of(depths.begin(), depths.end(), [](float d) { return d == 1.0f; }))
            << "face " << i;
    }
}

TEST(ShadowPass, QuadOnPlusXWritesItsDistanceOverFarPlaneIntoLayerZeroOnly) {
    ShadowFixture fixture;
    const Model quad = quadOnPlusX(fixture.targets.lightPos, true);
    renderShadowCubemap(fixture.targets, fixture.shader, {&quad}, {});

    // The texels around the face centre look at the quad's middle, one unit away.
    const std::vector<float> layer0 = fixture.face(0);
    const float centre = layer0[(kFaceSize / 2) * kFaceSize + kFaceSize / 2];
    EXPECT_NEAR(centre, 1.0f / fixture.targets.farPlane, 2e-4f);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(fixture.minDepth(i), 1.0f) << "face " << i;
}

TEST(ShadowPass, PassLeavesItsTargetViewportProgramAndCulling) {
    ShadowFixture fixture;
    glViewport(0, 0, 7, 7);
    renderShadowCubemap(fixture.targets, fixture.shader, {}, {});
    GLint value[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, value);
    EXPECT_EQ(static_cast<GLuint>(value[0]), fixture.targets.depthCubemapFbo);
    glGetIntegerv(GL_VIEWPORT, value);
    EXPECT_EQ(value[2], kFaceSize);
    EXPECT_EQ(value[3], kFaceSize);
    glGetIntegerv(GL_CURRENT_PROGRAM, value);
    EXPECT_EQ(static_cast<GLuint>(value[0]), fixture.shader.id);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

struct CullingCase {
    const char* name;
    bool twoSided;
    bool expectDepth;
};

TEST(ShadowPass, OnlyTwoSidedCastersWriteFromFacesTurnedAwayFromTheLight) {
    const CullingCase cases[] = {
        {"culled list", false, false},
        {"two-sided list", true, true},
    };
    for (const CullingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowFixture fixture;
        const Model backFacing = quadOnPlusX(fixture.targets.lightPos, false);
        const ModelList list = {&backFacing};
        renderShadowCubemap(fixture.targets, fixture.shader, c.twoSided ? ModelList{} : list,
                            c.twoSided ? list : ModelList{});
        EXPECT_EQ(fixture.minDepth(0) < 1.0f, c.expectDepth);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

}  // namespace
