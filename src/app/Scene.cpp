// The furnished room: which file each of the eight objects comes from, where each stands, and
// which lists of objects each pass draws. Only the light cube moves after start-up.
#include "Scene.h"

#include "Angles.h"
#include "Textures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cfloat>
#include <cstring>
#include <stdexcept>

namespace {

// Every rotated object in the table turns about this axis.
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

// The table is built once, on the first call, and every call returns the same vector.
const std::vector<SceneObject>& sceneObjects() {
    // The same chair file twice: each chair gets its own meshes and textures. The capture's
    // stand-in of the man stands exactly where the man does.
    // clang-format off
    static const std::vector<SceneObject> objects = {
        {"nanosuit", &Scene::nanosuit, "./resources/testModel/nanosuit.obj", true,
         {0.0f, -4.9f, 3.0f}, 0.15f, 180.0f},
        {"room", &Scene::room, "./resources/room/roomScene.obj", true, {0.0f, -5.0f, 0.0f}, 1.0f,
         0.0f},
        {"chair1", &Scene::chair1, "./resources/diningTable/chair.obj", true,
         {1.0f, -4.895f, -2.8f}, 1.0f, 280.0f},
        {"chair2", &Scene::chair2, "./resources/diningTable/chair.obj", true,
         {-1.0f, -4.895f, -2.7f}, 1.0f, 80.0f},
        {"table", &Scene::table, "./resources/diningTable/stolic.obj", true,
         {-0.3f, -5.0f, -2.9f}, 0.028f, 90.0f},
        {"lightCube", &Scene::lightCube, "./resources/testModel/cube.obj", false, {}, 0.0f, 0.0f},
        {"man", &Scene::man, "./resources/man/Man1.obj", true, {-1.5f, -4.9f, -0.2f}, 0.01f,
         90.0f},
        {"manForCubemap", &Scene::manForCubemap, "./resources/man/ManForCubeMap.obj", true,
         {-1.5f, -4.9f, -0.2f}, 0.01f, 90.0f},
    };
    // clang-format on
    return objects;
}

// A linear search by name; an unknown name throws std::out_of_range with the name as its message.
const SceneObject& sceneObject(const char* name) {
    for (const SceneObject& object : sceneObjects()) {
        if (std::strcmp(object.name, name) == 0) return object;
    }
    throw std::out_of_range(name);
}

void setPlacement(Model& model, const glm::vec3& position, const glm::vec3& scale,
                  float angleDegrees, const glm::vec3& axis) {
    // Translate, then rotate, then scale: a vertex is scaled first, then turned, then moved, so
    // the table is shrunk to 0.028, turned 90 degrees, and then set at (-0.3, -5, -2.9).
    glm::mat4 placement(1.0f);
    placement = glm::translate(placement, position);
    placement = glm::rotate(placement, angleDegrees * kDegreesToRadians, axis);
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
    // Each row's member pointer picks the Scene field that receives its loaded model.
    for (const SceneObject& object : sceneObjects()) scene.*object.model = loadModel(object.file);
}

void placeScene(Scene& scene) {
    for (const SceneObject& object : sceneObjects()) {
        if (!object.placed) continue;
        Model& model = scene.*object.model;
        // Of the placed rows only the room has an angle of exactly 0, so it takes the overload
        // without rotation.
        if (object.angleDegrees == 0.0f) {
            setPlacement(model, object.position, glm::vec3(object.scale));
        } else {
            setPlacement(model, object.position, glm::vec3(object.scale), object.angleDegrees, kUp);
        }
    }
}

// The lists hold pointers into scene, so they are valid only while that Scene stays alive and in
// place.
SceneLists sceneLists(const Scene& scene) {
    SceneLists lists;
    lists.shadowCasters = {&scene.room, &scene.nanosuit, &scene.chair1, &scene.chair2,
                           &scene.table};
    // The man casts shadows only through this list; in the capture, manForCubemap takes his place,
    // and the nanosuit is not drawn there.
    lists.twoSidedShadowCasters = {&scene.man};
    lists.captureObjects = {&scene.room, &scene.chair1, &scene.chair2, &scene.table,
                            &scene.manForCubemap};
    lists.plainModels = {&scene.chair1, &scene.chair2, &scene.table};
    lists.normalMappedModels = {&scene.room, &scene.man};
    return lists;
}

void modelBounds(const Model& model, glm::vec3& low, glm::vec3& high) {
    // Starting at the float extremes lets the first vertex set both corners; a model with no
    // vertices is left with low above high.
    low = glm::vec3(FLT_MAX);
    high = glm::vec3(-FLT_MAX);
    for (const Mesh& mesh : model.meshes)
        for (const Vertex& vertex : mesh.vertices) {
            // Each vertex goes through the model matrix, so the box is axis-aligned in world space
            // around the placed model.
            const glm::vec3 world = glm::vec3(model.modelMatrix * glm::vec4(vertex.position, 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
}

// Every row counts here, the light cube and both chairs included; each chair holds its own
// textures, so both sets are changed.
void setMaterialAnisotropy(const Scene& scene, float degree) {
    for (const SceneObject& object : sceneObjects())
        for (const Texture& texture : (scene.*object.model).loadedTextures)
            setTextureAnisotropy(texture.id, degree);
}
