// The light cube: drawn at the light in the light's own colour into the HDR target after the lit
// room, depth-tested against it, so its bright pixels feed the bloom.
#include "LightSourcePass.h"

#include "ModelDrawing.h"

void renderLightSource(const Shader& shader, const glm::mat4& projection, const glm::mat4& view,
                       PointLightTargets targets, const Model& lightSourceModel) {
    activate(shader);
    setUniformMat4(shader, "projection", projection);
    setUniformMat4(shader, "view", view);
    // Sent every frame so the cube follows the animated light colour of the same frame.
    setUniformVec3(shader, "lightColor", targets.lightColor);
    drawModels(shader, ModelList{&lightSourceModel});
}
