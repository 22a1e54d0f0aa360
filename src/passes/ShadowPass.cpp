// Point-light shadows: the depth of the scene seen from the light, into all six faces of the
// depth cube map at once. The geometry stage of PointLightShader sends each triangle to the faces
// it can reach, so every mesh is drawn once here, not once per face.
#include "ShadowPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>

namespace {

constexpr float kCubeFaceFov = 1.5707964f;  // 90 degrees: six faces tile the sphere

struct CubeFace {
    glm::vec3 direction;
    glm::vec3 up;
};

// In GL_TEXTURE_CUBE_MAP_POSITIVE_X + i order; the ups follow the cube-map face conventions.
constexpr CubeFace kCubeFaces[6] = {
    {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}}, {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
};

using ShadowMatrices = std::array<glm::mat4, 6>;

ShadowMatrices shadowTransforms(const PointLightTargets& targets) {
    const glm::mat4 projection = glm::perspective(
        kCubeFaceFov,
        static_cast<float>(targets.shadowWidth) / static_cast<float>(targets.shadowHeight),
        targets.nearPlane, targets.farPlane);
    ShadowMatrices matrices;
    for (int i = 0; i < 6; ++i) {
        matrices[i] =
            projection * glm::lookAt(targets.lightPos, targets.lightPos + kCubeFaces[i].direction,
                                     kCubeFaces[i].up);
    }
    return matrices;
}

void beginShadowPass(const PointLightTargets& targets, const Shader& shader,
                     const ShadowMatrices& faceMatrices) {
    glViewport(0, 0, static_cast<GLsizei>(targets.shadowWidth),
               static_cast<GLsizei>(targets.shadowHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, targets.depthCubemapFbo);
    glClear(GL_DEPTH_BUFFER_BIT);
    activate(shader);
    for (int i = 0; i < 6; ++i) {
        setUniformMat4(shader, "shadowMatrices[" + std::to_string(i) + "]", faceMatrices[i]);
    }
    setUniformFloat(shader, "farPlane", targets.farPlane);
    setUniformVec3(shader, "lightPos", targets.lightPos);
}

}  // namespace

void renderShadowCubemap(PointLightTargets targets, const Shader& shader,
                         const ModelList& shadowCasters, const ModelList& twoSidedShadowCasters) {
    beginShadowPass(targets, shader, shadowTransforms(targets));
    drawModels(shader, shadowCasters);
    // Open meshes would let light through from behind: their back faces cast shadows too.
    glDisable(GL_CULL_FACE);
    drawModels(shader, twoSidedShadowCasters);
    glEnable(GL_CULL_FACE);
}
