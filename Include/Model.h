// An imported model file: its meshes, a per-model texture cache keyed by image path, and the
// placement matrix that puts it into the scene.
#pragma once

#include "Mesh.h"
#include "Shader.h"

#include <assimp/cfileio.h>
#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

// How every model file is read: triangles only, texture rows from the top, with a tangent frame.
constexpr unsigned int kModelImportFlags =
    aiProcess_Triangulate | aiProcess_FlipUVs | aiProcess_CalcTangentSpace;

struct Model {
    std::vector<Texture> loadedTextures;
    std::vector<Mesh> meshes;
    std::string directory;
    glm::mat4 modelMatrix = glm::mat4(0.0f);
};

// File callbacks for Assimp that open regular files only (see Model.cpp): for the model file and
// every file it names.
aiFileIO regularFilesOnly();

// Constructs an empty Model with an all-zero matrix and imports path into it.
Model loadModel(const std::string& path);

void convertNode(Model& model, const aiNode* node, const aiScene* scene);
Mesh convertMesh(Model& model, const aiMesh* mesh, const aiScene* scene);

void draw(const Model& model, const Shader& shader);
