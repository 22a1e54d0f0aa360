// Depth of the scene seen from the point light, into all six faces of the depth cube map in one
// draw per mesh (layered attachment, face chosen in the geometry stage).
#pragma once

#include "ModelDrawing.h"
#include "RenderTargets.h"
#include "Shader.h"

void renderShadowCubemap(PointLightTargets targets, const Shader& shader,
                         const ModelList& shadowCasters, const ModelList& twoSidedShadowCasters);
