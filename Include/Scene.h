// The eight scene objects, where each stands, and which pass draws which.
#pragma once

#include "Model.h"
#include "ModelDrawing.h"

#include <glm/glm.hpp>

struct Scene {
    Model nanosuit;
    Model room;
    Model chair1;
    Model chair2;
    Model table;
    Model lightCube;
    Model man;
    Model manForCubemap;
};

// The lists each pass draws, in drawing order; they point into one Scene.
struct SceneLists {
    ModelList shadowCasters;
    ModelList twoSidedShadowCasters;
    ModelList captureObjects;
    ModelList plainModels;
    ModelList normalMappedModels;
};

// translate x rotate x scale; angle in degrees about axis (any non-zero length).
void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale,
                  float angleDegrees, const glm::vec3& axis);
void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale);

// Imports the eight objects from ./resources/ in start-up order.
void importScene(Scene& scene);
// Places every object but the light cube, which the frame loop places every frame.
void placeScene(Scene& scene);
SceneLists sceneLists(const Scene& scene);
