// The room as the viewer sees it, lit by the point light and shadowed by the depth cube map,
// into the bound HDR target.
#pragma once

#include "ModelDrawing.h"
#include "RenderTargets.h"
#include "Shader.h"

void renderLitScene(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
                    PointLightTargets targets, const ModelList& plainModels,
                    const ModelList& normalMappedModels);
