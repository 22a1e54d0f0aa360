// The sky: it fills exactly the pixels nothing covered, even behind objects close to the far
// plane, it never moves with the camera's position, it shows its sRGB images as linear light
// (also after a capture has drawn it in the probe's encoding), and it leaves the depth test as it
// found it.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "Camera.h"
#include "EnvironmentCapture.h"
#include "Skybox.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kSize = 48;
const glm::vec4 kClear(0.0f, 0.0f, 0.0f, 1.0f);

// NOTE: lookAt derives the direction from (position + front) - position, so a camera far from the
// origin sees its turn rounded slightly differently; the sky may differ by two codes of its image,
// which the sRGB decode stretches by up to 2.3 near white.
constexpr float kRoundingTolerance = 5.0f / 255.0f;

float maxDifference(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float largest = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const glm::vec3 d = glm::abs(a[i] - b[i]);
        largest = std::max(largest, std::max(d.x, std::max(d.y, d.z)));
    }
    return a.size() == b.size() ? largest : 1.0f;
}

Camera makeCamera(const glm::vec3& position, float yaw, float pitch) {
    Camera result;
    result.position = position;
    result.yaw = yaw;
    result.pitch = pitch;
    updateVectors(result);
    return result;
}

class Sky : public SkyAndFlatScene {
protected:
    void SetUp() override {
        SkyAndFlatScene::SetUp();
        target = makeSmallTarget(kSize, kSize, GL_RGBA16F, 1);
    }

    std::vector<glm::vec3> renderSkyOnly(const Camera& viewer) {
        bindAndClear(target, kClear);
        renderSkybox(skyShader, viewer, projection, skybox);
        return readAttachment(target, 0);
    }

    // Flat-coloured cubes in front of the viewer: one close, one just inside the far plane.
    void drawObjects(const Camera& viewer) {
        const glm::vec3 side = glm::normalize(glm::cross(viewer.front, viewer.up));
        const struct {
            float distance;
            float sideways;
            float edge;
            glm::vec3 color;
        } objects[] = {{2.0f, -0.8f, 1.0f, {1, 0, 0}}, {95.0f, 30.0f, 8.0f, {0, 1, 0}}};
        activate(flatShader);
        setUniformMat4(flatShader, "view", viewMatrix(viewer));
        setUniformMat4(flatShader, "projection", projection);
        for (const auto& object : objects) {
            const glm::vec3 at =
                viewer.position + viewer.front * object.distance + side * object.sideways;
            const Model cube = makeCubeModel(
                glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(object.edge)));
            setUniformVec3(flatShader, "lightColor", object.color);
            setUniformMat4(flatShader, "model", cube.modelMatrix);
            draw(cube, flatShader);
        }
    }

    SmallTarget target;
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
};

TEST_F(Sky, FillsOnlyThePixelsThatNothingCovered) {
    const Camera viewer = makeCamera({1.0f, -3.0f, 2.0f}, 30.0f, 10.0f);
    const std::vector<glm::vec3> skyAlone = renderSkyOnly(viewer);

    bindAndClear(target, kClear);
    drawObjects(viewer);
    const std::vector<glm::vec3> objectsAlone = readAttachment(target, 0);

    bindAndClear(target, kClear);
    drawObjects(viewer);
    renderSkybox(skyShader, viewer, projection, skybox);
    const std::vector<glm::vec3> both = readAttachment(target, 0);

    int near = 0;
    int far = 0;
    int sky = 0;
    for (size_t i = 0; i < both.size(); ++i) {
        const bool covered = objectsAlone[i] != glm::vec3(kClear);
        if (covered) {
            ASSERT_EQ(both[i], objectsAlone[i]) << "sky drawn over an object at pixel " << i;
            near += objectsAlone[i] == glm::vec3(1, 0, 0);
            far += objectsAlone[i] == glm::vec3(0, 1, 0);
        } else {
            ASSERT_NE(skyAlone[i], glm::vec3(kClear)) << "no sky at pixel " << i;
            ASSERT_EQ(both[i], skyAlone[i]) << "sky missing at pixel " << i;
            ++sky;
        }
    }
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0) << "the object near the far plane must be in view";
    EXPECT_GT(sky, kSize * kSize / 4);
}

struct MoveCase {
    const char* name;
    glm::vec3 offset;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SkyMove : public Sky, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SkyMove, MovingWithoutTurningLeavesTheSkyUnchanged) {
    const Camera start = makeCamera({1.0f, -3.0f, 2.0f}, -60.0f, -20.0f);
    const Camera moved = makeCamera(start.position + GetParam().offset, start.yaw, start.pitch);
    EXPECT_LE(maxDifference(renderSkyOnly(start), renderSkyOnly(moved)), kRoundingTolerance);
}

INSTANTIATE_TEST_SUITE_P(Moves, SkyMove,
                         ::testing::Values(MoveCase{"AcrossTheRoom", {4.0f, 0.0f, -3.0f}},
                                           MoveCase{"HalfwayToTheSkyWall", {5000.0f, 0.0f, 0.0f}},
                                           MoveCase{"NearTheSkyCeiling",
                                                    {0.0f, 9000.0f, -2000.0f}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Sky, TurningTheCameraTurnsTheSky) {
    const Camera start = makeCamera({1.0f, -3.0f, 2.0f}, -60.0f, -20.0f);
    const Camera turned = makeCamera(start.position, start.yaw + 25.0f, start.pitch);
    EXPECT_GT(maxDifference(renderSkyOnly(start), renderSkyOnly(turned)), 0.1f);
}

// The +X texel (255, 128, 128) is light of (1, 0.216, 0.216); shown as (1, 0.5, 0.5) it would
// look washed out.
TEST_F(Sky, ShowsTheSkyImageDecodedFromSrgbAlongEachViewRay) {
    const Camera viewer = makeCamera({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);  // looking along +X
    const glm::vec3 expected = srgbDecoded(directionColor({1.0f, 0.0f, 0.0f}));
    EnvironmentProbe probe;
    createEnvironmentProbe(probe);
    for (const bool afterCapture : {false, true}) {
        SCOPED_TRACE(afterCapture ? "after a capture" : "alone");
        if (afterCapture) {
            captureEnvironment(probe, viewer.position, flatShader, {}, PointLightTargets{},
                               skyShader, skybox);
        }
        const std::vector<glm::vec3> image = renderSkyOnly(viewer);
        const glm::vec3 centre = image[(kSize / 2) * kSize + kSize / 2];
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(centre[c], expected[c], 0.02f) << "component " << c;
    }
}

TEST_F(Sky, LeavesDepthFunctionLessAndNoVertexArrayBound) {
    const Camera viewer = makeCamera({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    renderSkyOnly(viewer);
    EXPECT_EQ(stateInt(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
}

}  // namespace
