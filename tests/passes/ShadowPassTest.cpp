// The point-light shadow pass: what each face sees, the clear, which layer a caster lands in, what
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

// Each face holds what the light sees in its direction, laid out as a cube-map lookup reads it:
// a square covering one quadrant of the face one unit ahead (so at 1 / farPlane, the depth being
// the distance along the face's axis), and nothing on the other faces.
TEST(ShadowPass, EachFaceHoldsTheCasterInItsDirectionWhereALookupFindsIt) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float texel = 2.0f / kFaceSize;
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        ShadowFixture fixture;
        const glm::vec3 ahead = cubeFaceDirection(face, 0.0f, 0.0f);
        const glm::vec3 a = axes[(face / 2 + 1) % 3];
        const glm::vec3 b = axes[(face / 2 + 2) % 3];
        const Model square =
            quadModel(fixture.targets.lightPos + ahead + 0.25f * a + 0.25f * b, a, b, 0.5f);
        renderShadowCubemap(fixture.targets, fixture.shader, {}, {&square});

        int hits = 0;
        const std::vector<float> depths = fixture.face(face);
        for (int y = 0; y < kFaceSize; ++y)
            for (int x = 0; x < kFaceSize; ++x) {
                const glm::vec3 d =
                    cubeFaceDirection(face, (x + 0.5f) * texel - 1.0f, (y + 0.5f) * texel - 1.0f);
                const float along = glm::dot(d - ahead, a), across = glm::dot(d - ahead, b);
                const float inside =
                    std::min(std::min(along, 0.5f - along), std::min(across, 0.5f - across));
                const float depth = depths[static_cast<size_t>(y * kFaceSize + x)];
                if (inside > texel) {
                    ++hits;
                    EXPECT_NEAR(depth, 1.0f / fixture.targets.farPlane, 1e-5f) << x << ", " << y;
                } else if (inside < -texel) {
                    EXPECT_EQ(depth, 1.0f) << x << ", " << y;
                }
            }
        EXPECT_GT(hits, 25);
        for (int other = 0; other < 6; ++other) {
            if (other == face) continue;
            EXPECT_EQ(fixture.minDepth(other), 1.0f) << "face " << other;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
