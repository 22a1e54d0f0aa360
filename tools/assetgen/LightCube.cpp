// The light cube: a unit cube centred on its origin, twelve triangles, one plain material.
#include "Models.h"
#include "ObjWriter.h"

bool generateLightCube(const std::string& folder, std::string& error) {
    ModelData model;
    MeshPart& part = addPart(model, "cube", "light");
    addAxisBox(part, glm::vec3(-0.5f), glm::vec3(0.5f), kAllFaces, glm::vec3(1.0f, 0.0f, 0.0f),
               glm::vec2(1.0f));
    Material light;
    light.name = "light";
    light.diffuseColor = glm::vec3(1.0f);
    light.specularStrength = 0.0f;
    return writeObjModel(folder, "cube", model, {light}, error);
}
