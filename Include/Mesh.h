// A drawable indexed triangle list with interleaved 56-byte vertices and its material textures.
// GPU objects are never deleted: copies of a Mesh share them until the context ends.
#pragma once

#include "Shader.h"

#include <assimp/types.h>
#include <glad/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoords;
    glm::vec3 tangent;
    glm::vec3 bitangent;
};

struct Texture {
    GLuint id = 0;
    std::string type;  // also the name of the sampler uniform that reads it
    aiString path;     // as the material lists it; the key of the model's texture cache
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    std::vector<Texture> textures;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
};

// Labels the mesh's vertex array and buffers "<name> vao", "<name> vertices", "<name> indices",
// for frame debuggers.
void labelMesh(const Mesh& mesh, const std::string& name);

// Takes the lists over and uploads them at once.
Mesh makeMesh(std::vector<Vertex> vertices, std::vector<GLuint> indices,
              std::vector<Texture> textures);

// Texture i goes to unit 3 + i; the caller has made shader current and set its other uniforms.
void draw(const Mesh& mesh, const Shader& shader);
// The mesh's triangles with whatever program and textures are in place; leaves its vertex array
// bound, for the caller to unbind after its last mesh.
void drawTriangles(const Mesh& mesh);
