// The room as the viewer sees it: every model lit by the point light and shadowed through the
// depth cube map, into the HDR target the frame loop has bound. Furniture is drawn with its
// vertex normals, the room and the man with their normal maps.
#include "LitScenePass.h"

#include "Camera.h"
#include "RenderSettings.h"
#include "TextureUnits.h"

void applyLighting(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
                   const PointLightTargets& targets, const glm::vec3& eye, bool encodeForProbe) {
    activate(shader);
    setUniformMat4(shader, "projection", projection);
    setUniformMat4(shader, "view", view);
    setUniformVec3(shader, "lightPos", targets.lightPos);
    setUniformVec3(shader, "viewPos", eye);
    setUniformVec3(shader, "lightColor", targets.lightColor);
    setUniformFloat(shader, "farPlane", targets.farPlane);
    setUniformInt(shader, "encodeForProbe", encodeForProbe ? 1 : 0);
    // Hard shadows are a disk of no size: every tap is the one filtered comparison at its centre,
    // and only pixels on a shadow's edge take more than the first four.
    setUniformFloat(shader, "penumbraAngle",
                    renderSettings.hardShadows ? 0.0f : renderSettings.penumbraAngle);
    glActiveTexture(textureUnit(kShadowCubeUnit));
    glBindTexture(GL_TEXTURE_CUBE_MAP, targets.depthCubemap);
    setUniformInt(shader, "depthMap", kShadowCubeUnit);
}

void renderLitScene(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
                    PointLightTargets targets, const ModelList& plainModels,
                    const ModelList& normalMappedModels) {
    glViewport(0, 0, kHdrWidth, kHdrHeight);
    // NOTE: the clear colour is whatever is in force; in the frame, the capture's opaque white.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Linear light for the HDR target; the capture switches the program to the probe's encoding.
    applyLighting(shader, view, projection, targets, camera.position, false);

    setUniformInt(shader, "useNormalMapping", 0);
    drawModels(shader, plainModels);
    setUniformInt(shader, "useNormalMapping", 1);
    drawModels(shader, normalMappedModels);
}
