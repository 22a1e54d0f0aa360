// Writes a model as Wavefront OBJ text with one MTL beside it; numbers in a fixed format so that
// every run gives the same bytes.
#pragma once

#include "Geometry.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

struct Material {
    std::string name;
    glm::vec3 diffuseColor{0.8f};
    float specularStrength = 0.5f;
    float shininess = 32.0f;
    std::string diffuseMap;   // map_Kd, relative to the model's folder; empty for none
    std::string specularMap;  // map_Ks
    std::string normalMap;    // map_Bump, which Assimp files under HEIGHT
};

// Writes folder/stem.obj and folder/stem.mtl; returns false with a reason on failure.
bool writeObjModel(const std::string& folder, const std::string& stem, const ModelData& model,
                   const std::vector<Material>& materials, std::string& error);
