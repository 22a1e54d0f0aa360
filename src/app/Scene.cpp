// The furnished room: which file each of the eight objects comes from, where each stands, and
// which lists of objects each pass draws. Only the light cube moves after start-up.
#include "Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Degrees to radians as a float, the one conversion factor of the program.
constexpr float kRadiansPerDegree = 0.017453292f;

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale,
                  float angleDegrees, const glm::vec3& axis) {
    glm::mat4 placement(1.0f);
    placement = glm::translate(placement, position);
    placement = glm::rotate(placement, angleDegrees * kRadiansPerDegree, axis);
    placement = glm::scale(placement, scale);
    model.modelMatrix = placement;
}

void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale) {
    glm::mat4 placement(1.0f);
    placement = glm::translate(placement, position);
    placement = glm::scale(placement, scale);
    model.modelMatrix = placement;
}

void importScene(Scene& scene) {
    scene.nanosuit = loadModel("./resources/testModel/nanosuit.obj");
    scene.room = loadModel("./resources/room/roomScene.obj");
    // The same file twice: each chair gets its own meshes and textures.
    scene.chair1 = loadModel("./resources/diningTable/chair.obj");
    scene.chair2 = loadModel("./resources/diningTable/chair.obj");
    scene.table = loadModel("./resources/diningTable/stolic.obj");
    scene.lightCube = loadModel("./resources/testModel/cube.obj");
    scene.man = loadModel("./resources/man/Man1.obj");
    scene.manForCubemap = loadModel("./resources/man/ManForCubeMap.obj");
}

void placeScene(Scene& scene) {
    setPlacement(scene.room, glm::vec3(0.0f, -5.0f, 0.0f), glm::vec3(1.0f));
    setPlacement(scene.nanosuit, glm::vec3(0.0f, -4.9f, 3.0f), glm::vec3(0.15f), 180.0f, kUp);
    setPlacement(scene.chair1, glm::vec3(1.0f, -4.895f, -2.8f), glm::vec3(1.0f), 280.0f, kUp);
    setPlacement(scene.chair2, glm::vec3(-1.0f, -4.895f, -2.7f), glm::vec3(1.0f), 80.0f, kUp);
    setPlacement(scene.table, glm::vec3(-0.3f, -5.0f, -2.9f), glm::vec3(0.028f), 90.0f, kUp);
    // The capture's stand-in covers exactly the man of the main view.
    setPlacement(scene.man, glm::vec3(-1.5f, -4.9f, -0.2f), glm::vec3(0.01f), 90.0f, kUp);
    setPlacement(scene.manForCubemap, glm::vec3(-1.5f, -4.9f, -0.2f), glm::vec3(0.01f), 90.0f,
                 kUp);
}

SceneLists sceneLists(const Scene& scene) {
    SceneLists lists;
    lists.shadowCasters = {&scene.room, &scene.nanosuit, &scene.chair1, &scene.chair2,
                           &scene.table};
    lists.twoSidedShadowCasters = {&scene.man};
    lists.captureObjects = {&scene.room, &scene.chair1, &scene.chair2, &scene.table,
                            &scene.manForCubemap};
    lists.plainModels = {&scene.chair1, &scene.chair2, &scene.table};
    lists.normalMappedModels = {&scene.room, &scene.man};
    return lists;
}
