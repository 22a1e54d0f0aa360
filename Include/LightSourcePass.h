// The light cube, drawn in the light's colour into the HDR target so that it blooms.
#pragma once

#include "Model.h"
#include "RenderTargets.h"
#include "Shader.h"

void renderLightSource(const Shader& shader, const glm::mat4& projection, const glm::mat4& view,
                       PointLightTargets targets, const Model& lightSourceModel);
