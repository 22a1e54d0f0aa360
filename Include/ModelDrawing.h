// The shared model-drawing steps of every pass: with materials, or as bare geometry.
#pragma once

#include "Model.h"
#include "Shader.h"

#include <vector>

// Passes get their scene objects by pointer: no pass changes a Model.
using ModelList = std::vector<const Model*>;

// Sets "model" and draws each Model with its material textures; shader must be current.
void drawModels(const Shader& shader, const ModelList& models);
// Sets "model" and draws the meshes without binding any texture; shader must be current.
void drawModelGeometry(const Shader& shader, const Model& model);
