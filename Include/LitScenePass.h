// The room as the viewer sees it, lit by the point light and shadowed by the depth cube map,
// into the bound HDR target.
#pragma once

#include "ModelDrawing.h"
#include "RenderTargets.h"
#include "Shader.h"

// Makes the lit program current with everything but "useNormalMapping": matrices, light, eye,
// "farPlane", the depth cube map on its unit, and whether to write the probe's encoding. The lit
// pass and the environment capture both draw through it.
void applyLighting(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
                   const PointLightTargets& targets, const glm::vec3& eye, bool encodeForProbe);

void renderLitScene(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
                    PointLightTargets targets, const ModelList& plainModels,
                    const ModelList& normalMappedModels);
