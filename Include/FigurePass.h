// The figure (the scene object nanosuit) that mirrors or refracts the live environment cube map:
// renderEnvironmentMapped draws it with the reflection or the refraction program.
#pragma once

#include "Camera.h"
#include "EnvironmentCapture.h"
#include "Model.h"
#include "Shader.h"

void renderEnvironmentMapped(EnvironmentProbe probe, const Shader& reflectionShader,
                             const Shader& refractionShader, const glm::mat4& projection,
                             const glm::mat4& view, const Camera& viewer, const Model& mappedModel);
