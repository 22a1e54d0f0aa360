// Meshes on the GPU: one VAO per mesh over an interleaved vertex buffer and an index buffer, and
// the per-draw binding of the material textures from unit 3 on (units 0 to 2 hold cube maps).
#include "Mesh.h"

#include "DebugMarkers.h"
#include "TextureUnits.h"

#include <cstddef>
#include <utility>

// The vertex buffer is the Vertex array itself, so the record must have the GPU layout.
static_assert(sizeof(Vertex) == 56, "Vertex must be 14 tightly packed floats");
static_assert(offsetof(Vertex, position) == 0, "position at byte 0");
static_assert(offsetof(Vertex, normal) == 12, "normal at byte 12");
static_assert(offsetof(Vertex, texCoords) == 24, "texCoords at byte 24");
static_assert(offsetof(Vertex, tangent) == 32, "tangent at byte 32");
static_assert(offsetof(Vertex, bitangent) == 44, "bitangent at byte 44");

namespace {

struct AttributeLayout {
    GLint components;
    std::size_t offset;
};

constexpr AttributeLayout kAttributes[] = {
    {3, offsetof(Vertex, position)},  {3, offsetof(Vertex, normal)},
    {2, offsetof(Vertex, texCoords)}, {3, offsetof(Vertex, tangent)},
    {3, offsetof(Vertex, bitangent)},
};

void uploadBuffers(Mesh& mesh) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);

    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(GLuint)), mesh.indices.data(),
                 GL_STATIC_DRAW);

    for (GLuint location = 0; location < 5; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, kAttributes[location].components, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex),
                              reinterpret_cast<const void*>(kAttributes[location].offset));
    }
    glBindVertexArray(0);
}

}  // namespace

void labelMesh(const Mesh& mesh, const std::string& name) {
    labelObject(GL_VERTEX_ARRAY, mesh.vao, name + " vao");
    labelObject(GL_BUFFER, mesh.vbo, name + " vertices");
    labelObject(GL_BUFFER, mesh.ebo, name + " indices");
}

Mesh makeMesh(std::vector<Vertex> vertices, std::vector<GLuint> indices,
              std::vector<Texture> textures) {
    Mesh mesh;
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(indices);
    mesh.textures = std::move(textures);
    uploadBuffers(mesh);
    return mesh;
}

void draw(const Mesh& mesh, const Shader& shader) {
    for (std::size_t i = 0; i < mesh.textures.size(); ++i) {
        const GLint unit = kFirstMaterialUnit + static_cast<GLint>(i);
        glActiveTexture(textureUnit(unit));
        // The sampler is named by the type alone: a later texture of one type wins the sampler.
        glUniform1i(glGetUniformLocation(shader.id, mesh.textures[i].type.c_str()), unit);
        glBindTexture(GL_TEXTURE_2D, mesh.textures[i].id);
    }
    drawTriangles(mesh);
    glBindVertexArray(0);
}

void drawTriangles(const Mesh& mesh) {
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
}
