// The figure that mirrors or refracts the live environment cube map.
#pragma once

#include "Camera.h"
#include "EnvironmentCapture.h"
#include "Model.h"
#include "Shader.h"

void renderEnvironmentMapped(EnvironmentProbe probe, const Shader& reflectionShader,
                             const Shader& refractionShader, const glm::mat4& projection,
                             const glm::mat4& view, const Camera& viewer, const Model& mappedModel);
