// The lit scene pass: its clear, the uniforms it sets and leaves, both outputs, and a shadow
// cast through the depth cube map darkening a floor point that a light-side quad hides.
#include "Camera.h"
#include "LitScenePass.h"
#include "PassFixtures.h"
#include "RenderTargets.h"
#include "ShadowPass.h"
#include "TextureUnits.h"

#include <glad/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace {

// The shadow size is set before initDepthCubemap, which reads it. Both targets exist before the
// two programs are built.
struct LitFixture {
    PointLightTargets targets;
    Shader lit;
    Shader depth;
    LitFixture() {
        targets.shadowWidth = 256;
        targets.shadowHeight = 256;
        targets.lightPos = glm::vec3(0.0f, 2.0f, 0.0f);
        initDepthCubemap(targets);
        initHdrTarget(targets);
        lit = buildQuiet("LightingDepthNormalShader");
        depth = buildQuiet("PointLightShader");
    }
};

// These helpers start from -99, so a uniform the program lacks shows up as -99. glGetUniform* with
// location -1 writes nothing.
glm::vec3 uniformVec3(const Shader& shader, const char* name) {
    glm::vec3 value(-99.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name), glm::value_ptr(value));
    return value;
}

glm::mat4 uniformMat4(const Shader& shader, const char* name) {
    glm::mat4 value(-99.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, name), glm::value_ptr(value));
    return value;
}

GLint uniformInt(const Shader& shader, const char* name) {
    GLint value = -99;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, name), &value);
    return value;
}

// With empty lists nothing is drawn, so both outputs must hold exactly the clear colour in force
// when the pass was called.
TEST(LitScenePass, WithEmptyListsClearsToTheColorInForceAndSetsEveryUniform) {
    LitFixture fixture;
    const glm::mat4 view = glm::lookAt(glm::vec3(1, 2, 3), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(0.8f, 1.3333334f, 0.1f, 100.0f);
    fixture.targets.lightColor = glm::vec3(0.75f, 0.5f, 0.25f);
    fixture.targets.farPlane = 17.0f;
    camera.position = glm::vec3(4.0f, -3.0f, 2.5f);

    glBindFramebuffer(GL_FRAMEBUFFER, fixture.targets.hdrFbo);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    renderLitScene(fixture.lit, view, projection, fixture.targets, {}, {});
    // The clear colour is restored to black so the following tests do not inherit it.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    for (int attachment = 0; attachment < 2; ++attachment) {
        // Texel (640, 480) is the centre of the 1280 by 960 viewport that the pass leaves set.
        const glm::vec4 texel = readTexel(fixture.targets.hdrFbo, attachment, 640, 480);
        EXPECT_EQ(glm::vec3(texel), glm::vec3(0.25f, 0.5f, 0.75f)) << attachment;
    }
    EXPECT_EQ(uniformMat4(fixture.lit, "view"), view);
    EXPECT_EQ(uniformMat4(fixture.lit, "projection"), projection);
    EXPECT_EQ(uniformVec3(fixture.lit, "lightPos"), fixture.targets.lightPos);
    EXPECT_EQ(uniformVec3(fixture.lit, "lightColor"), fixture.targets.lightColor);
    // viewPos comes from the global camera, whose position was set just before the pass ran.
    EXPECT_EQ(uniformVec3(fixture.lit, "viewPos"), camera.position);
    float farPlane = 0.0f;
    glGetUniformfv(fixture.lit.id, glGetUniformLocation(fixture.lit.id, "farPlane"), &farPlane);
    EXPECT_EQ(farPlane, 17.0f);
    EXPECT_EQ(uniformInt(fixture.lit, "depthMap"), 0);
    EXPECT_EQ(uniformInt(fixture.lit, "useNormalMapping"), 1);

    GLint value[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, value);
    EXPECT_EQ(static_cast<GLuint>(value[0]), fixture.lit.id);
    glGetIntegerv(GL_VIEWPORT, value);
    EXPECT_EQ(value[2], 1280);
    EXPECT_EQ(value[3], 960);
    // Switching the active unit is needed to query which cube map that unit holds. It also changes
    // the active-texture state for whatever runs next.
    glActiveTexture(textureUnit(kShadowCubeUnit));
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, value);
    EXPECT_EQ(static_cast<GLuint>(value[0]), fixture.targets.depthCubemap);
    // Binds the window's framebuffer again so later tests do not draw into the HDR target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A floor at y = 0 under the light at y = 2; a small quad at y = 1 above x = 0 shades the floor
// point (0, 0, 0) and leaves (1.2, 0, 0) in the open. The camera looks straight down, and the
// quad is left out of the lit pass so that it does not hide the floor from the camera.
TEST(LitScenePass, LitFloorReachesBothOutputsAndIsDarkerInTheShadowOfAQuad) {
    LitFixture fixture;
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 z(0, 0, 1);
    const Model floor = quadModel(glm::vec3(0.0f), z, x, 6.0f, true);
    const Model occluder = quadModel(glm::vec3(0.0f, 1.0f, 0.0f), x, z, 0.5f, false);
    fixture.targets.lightColor = glm::vec3(8.0f);  // bright enough to reach the bright parts
    // The 0.001 offset keeps the view direction from being parallel to the up vector (0, 1, 0),
    // which would leave lookAt without a right axis.
    camera.position = glm::vec3(0.0f, 5.0f, 0.001f);
    const glm::mat4 view = glm::lookAt(camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(0.9f, 1.3333334f, 0.1f, 100.0f);

    // The occluder casts into the shadow map, but only the floor is drawn in the lit pass.
    renderShadowCubemap(fixture.targets, fixture.depth, {&floor}, {&occluder});
    glBindFramebuffer(GL_FRAMEBUFFER, fixture.targets.hdrFbo);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderLitScene(fixture.lit, view, projection, fixture.targets, {&floor}, {});

    // The viewport matches the pass's 1280 by 960 one. glm::project yields window coordinates with
    // the origin at the lower left, which readTexel is given directly.
    const glm::vec4 viewport(0, 0, 1280, 960);
    const glm::vec3 shaded = glm::project(glm::vec3(0.0f), view, projection, viewport);
    const glm::vec3 open = glm::project(glm::vec3(1.2f, 0.0f, 0.0f), view, projection, viewport);
    const glm::vec4 shadedScene =
        readTexel(fixture.targets.hdrFbo, 0, int(shaded.x), int(shaded.y));
    const glm::vec4 openScene = readTexel(fixture.targets.hdrFbo, 0, int(open.x), int(open.y));
    const glm::vec4 openBright = readTexel(fixture.targets.hdrFbo, 1, int(open.x), int(open.y));

    // A light colour of 8 must give HDR values above 1 on the open floor.
    EXPECT_GT(openScene.r, 1.0f);
    EXPECT_GT(openBright.r, 0.0f);
    // The bright-parts output must be lit there, yet hold less than the scene output at the same
    // texel.
    EXPECT_LT(openBright.r, openScene.r);
    EXPECT_GT(shadedScene.r, 0.0f);  // ambient: dark, not black
    // The shaded point must fall below a fifth of the open point's brightness.
    EXPECT_LT(shadedScene.r, 0.2f * openScene.r);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
