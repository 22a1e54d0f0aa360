// The eight scene objects, where each stands, and which pass draws which.
#pragma once

#include "Model.h"
#include "ModelDrawing.h"

#include <glm/glm.hpp>

#include <vector>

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

// One object of the scene: the file it is imported from and where it stands. This table is the
// scene's layout; the tests of placement, clearance and import read it too.
struct SceneObject {
    const char* name;
    Model Scene::*model;
    const char* file;  // relative to the runtime folder
    bool placed;       // false for the light cube, which the frame places at the light
    glm::vec3 position;
    float scale;
    float angleDegrees;  // about +Y; 0 places without a rotation
};

// The eight objects in start-up (import) order.
const std::vector<SceneObject>& sceneObjects();
// The row of the object with that name; there must be one.
const SceneObject& sceneObject(const char* name);

// translate x rotate x scale; angle in degrees about axis (any non-zero length).
void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale,
                  float angleDegrees, const glm::vec3& axis);
void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale);

// Imports the eight objects of sceneObjects() in its order.
void importScene(Scene& scene);
// Places every object marked placed in sceneObjects(); the frame loop places the light cube.
void placeScene(Scene& scene);
SceneLists sceneLists(const Scene& scene);
// The world-space box that holds every vertex of the placed model.
void modelBounds(const Model& model, glm::vec3& low, glm::vec3& high);
// Sets the anisotropic filtering degree of every material image of the eight objects.
void setMaterialAnisotropy(const Scene& scene, float degree);
