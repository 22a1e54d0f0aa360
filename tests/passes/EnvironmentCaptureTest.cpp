// The environment capture: each face of the probe shows the room and the sky along that face's
// directions (the sky decoded from sRGB and stored in the probe's encoding), upright while
// reflecting and turned by 180 degrees about the viewing direction while refracting; afterwards
// the clear colour is white and the window's framebuffer is bound.
#include "GlTestEnvironment.h"
#include "ProbeFixtures.h"

#include "EnvironmentCapture.h"
#include "FrameState.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The point every face of the probe is captured from; the second test places its cube relative to
// it.
const glm::vec3 kCentre(0.0f, -3.5f, 3.0f);
// The largest difference allowed per colour component between a read-back face pixel and the
// colour computed on the CPU for the same direction.
constexpr float kColorTolerance = 0.03f;

// The direction a turned face stores at the place of d: the major axis kept, the others negated.
glm::vec3 turned(int face, const glm::vec3& d) {
    // Faces come in axis pairs, so face / 2 picks the kept axis. For example, face 4 with d =
    // (0.2, -0.3, 1) gives (-0.2, 0.3, 1), a half turn about z.
    const int major = face / 2;
    glm::vec3 result = -d;
    result[major] = d[major];
    return result;
}

class Capture : public SkyAndFlatScene {
protected:
    // The base scene is set up before the probe is created. The window's framebuffer is then
    // bound, and the light colour is set to one that the cube test compares for exact equality.
    void SetUp() override {
        SkyAndFlatScene::SetUp();
        createEnvironmentProbe(probe);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targets.lightColor = glm::vec3(1.0f, 0.0f, 1.0f);
    }

    EnvironmentProbe probe;
    PointLightTargets targets;
};

// Each face is sampled at sixteen texel centres for both toggle values, so a face that is
// mirrored, turned or swapped with another fails at some sample.
TEST_F(Capture, FacesShowTheSkyUprightWhenReflectingAndTurnedWhenRefracting) {
    for (const bool reflecting : {true, false}) {
        SCOPED_TRACE(reflecting ? "reflecting" : "refracting");
        frameState.useReflection = reflecting;
        captureEnvironment(probe, kCentre, flatShader, {}, targets, skyShader, skybox);
        for (int face = 0; face < 6; ++face) {
            const std::vector<glm::vec3> pixels = readCubeFace(probe.cubemap, face, probe.size);
            for (const float s : {0.15f, 0.4f, 0.5f, 0.8f}) {
                for (const float t : {0.1f, 0.35f, 0.7f, 0.9f}) {
                    // Sample positions snap to a texel, and the direction is taken at that texel's
                    // centre. For example, with probe.size 128, s = 0.15 gives column 19 and a
                    // coordinate of 19.5 / 128.
                    const int column = static_cast<int>(s * probe.size);
                    const int row = static_cast<int>(t * probe.size);
                    const glm::vec3 d = faceDirection(face, (column + 0.5f) / probe.size,
                                                      (row + 0.5f) / probe.size);
                    // While refracting, the face holds the sky seen along the turned direction.
                    // The expected colour goes through the same decode and encode that the capture
                    // applies to the sky.
                    const glm::vec3 expected =
                        probeEncoded(srgbDecoded(directionColor(reflecting ? d : turned(face, d))));
                    // The read-back is row-major, one row of probe.size pixels after another.
                    const glm::vec3 actual = pixels[static_cast<size_t>(row * probe.size + column)];
                    for (int c = 0; c < 3; ++c) {
                        // The assertion stops at the first mismatch rather than reporting every
                        // pixel of a wrong face.
                        ASSERT_NEAR(actual[c], expected[c], kColorTolerance)
                            << "face " << face << " s " << s << " t " << t << " component " << c;
                    }
                }
            }
        }
    }
}

TEST_F(Capture, DrawsTheSceneObjectsIntoTheFaceTheyStandIn) {
    // The cube stands three units along +X from the capture centre, so it lies in the middle of
    // the +X face.
    Model cube =
        makeCubeModel(glm::translate(glm::mat4(1.0f), kCentre + glm::vec3(3.0f, 0.0f, 0.0f)));
    const ModelList objects{&cube};
    for (const bool reflecting : {true, false}) {
        SCOPED_TRACE(reflecting ? "reflecting" : "refracting");
        frameState.useReflection = reflecting;
        captureEnvironment(probe, kCentre, flatShader, objects, targets, skyShader, skybox);
        for (int face = 0; face < 6; ++face) {
            const std::vector<glm::vec3> pixels = readCubeFace(probe.cubemap, face, probe.size);
            // This is the texel at the middle row and column of the face.
            const glm::vec3 centre =
                pixels[static_cast<size_t>((probe.size / 2) * probe.size + probe.size / 2)];
            // Face 0 is +X. A turned face keeps its major axis, so the cube must stay in +X for
            // both toggle values.
            if (face == 0) {
                EXPECT_EQ(centre, targets.lightColor) << "the object is missing from +X";
            } else {
                EXPECT_NE(centre, targets.lightColor) << "the object shows in face " << face;
            }
        }
    }
}

TEST_F(Capture, LeavesWhiteClearColorWindowFramebufferAndLessDepthTest) {
    // The clear colour is set to black first, so white afterwards can only come from the capture.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    captureEnvironment(probe, kCentre, flatShader, {}, targets, skyShader, skybox);

    GLfloat clearColor[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(clearColor[c], 1.0f) << "component " << c;
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    GLint depthFunction = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LESS);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport is left at the probe's face size; only its width and height are checked.
    EXPECT_EQ(viewport[2], probe.size);
    EXPECT_EQ(viewport[3], probe.size);
}

}  // namespace
