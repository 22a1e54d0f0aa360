// Bloom and tone mapping: ten alternating blur steps carry the bright parts between the two
// ping-pong targets, then one full-screen composite brings the HDR scene and the blurred bright
// parts to the window. Both draw the one full-screen quad, made on first use.
#include "Bloom.h"

#include "DebugMarkers.h"
#include "RenderSettings.h"
#include "TextureUnits.h"

#include <cstdio>

GLuint quadVao = 0;
GLuint quadVbo = 0;

namespace {

constexpr int kBlurSteps = 10;
static_assert(kBlurSteps % 2 == 0, "the steps alternate, and both axes need the same spread");
// Every step reads half a texel ahead across its axis (see BlurShader.fs), so the blurred image
// ends up this many texels back along each axis, and the composite reads it that far forward.
constexpr float kBlurLead = 0.5f;
constexpr float kBlurShift = kBlurLead * (kBlurSteps / 2);
// Texels from the pixel to each of a step's two fetches: the steps of an axis alternate a near
// and a far pair, which together give a smooth bell where steps of one distance would leave a
// comb. With ten steps the glow has a standard deviation of 4 texels.
constexpr float kNearTapDistance = 1.3f;
constexpr float kFarTapDistance = 2.1f;

// x, y, z, u, v: a counter-clockwise strip, so culling keeps it.
constexpr float kQuadVertices[20] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,  -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f,  1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,
};

}  // namespace

void blurBrightParts(const Shader& shader, PointLightTargets targets, bool& horizontal,
                     bool& firstIteration) {
    activate(shader);
    for (int step = 0; step < kBlurSteps; ++step) {
        char group[32];
        std::snprintf(group, sizeof group, "step %d %s", step + 1,
                      horizontal ? "horizontal" : "vertical");
        beginDebugGroup(group);
        glBindFramebuffer(GL_FRAMEBUFFER, targets.pingpongFbos[horizontal ? 1 : 0]);
        setUniformInt(shader, "horizontal", horizontal ? 1 : 0);
        setUniformInt(shader, "image", kImageUnit);
        setUniformFloat(shader, "tapDistance", (step / 2) % 2 == 0 ? kNearTapDistance
                                                                   : kFarTapDistance);
        setUniformFloat(shader, "lead", kBlurLead);
        glActiveTexture(textureUnit(kImageUnit));
        // Each step reads what the step before wrote; the first reads the HDR bright parts.
        const GLuint previous = targets.pingpongColorBuffers[horizontal ? 0 : 1];
        glBindTexture(GL_TEXTURE_2D, firstIteration ? targets.colorBuffers[1] : previous);
        renderQuad();
        horizontal = !horizontal;
        firstIteration = false;
        endDebugGroup();
    }
}

void composeBloom(const Shader& shader, PointLightTargets targets, bool horizontal,
                  float exposure) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    activate(shader);
    setUniformInt(shader, "scene", kImageUnit);
    setUniformInt(shader, "bloomBlur", kBloomUnit);
    glActiveTexture(textureUnit(kImageUnit));
    glBindTexture(GL_TEXTURE_2D, targets.colorBuffers[0]);
    glActiveTexture(textureUnit(kBloomUnit));
    glBindTexture(GL_TEXTURE_2D, targets.pingpongColorBuffers[horizontal ? 0 : 1]);
    setUniformInt(shader, "bloom", renderSettings.bloom ? 1 : 0);
    setUniformFloat(shader, "bloomStrength", renderSettings.bloomStrength);
    setUniformInt(shader, "toneCurve", static_cast<int>(renderSettings.toneCurve));
    setUniformFloat(shader, "exposure", exposure);
    setUniformFloat(shader, "blurShift", kBlurShift);
    renderQuad();
}

void renderQuad() {
    if (quadVao == 0) {
        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVbo);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        labelObject(GL_VERTEX_ARRAY, quadVao, "quadVao");
        labelObject(GL_BUFFER, quadVbo, "quadVbo");
        glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

GLuint lastBlurTexture(const PointLightTargets& targets) {
    // The steps alternate from ping-pong target 1, so an even count ends on target 0.
    return targets.pingpongColorBuffers[kBlurSteps % 2 == 0 ? 0 : 1];
}
