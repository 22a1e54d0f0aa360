// The user's figure: any model file Assimp reads, checked before and after Assimp reads it so
// that no file can make the demo hang, run out of memory or draw garbage. The size is checked
// before the read, the triangle count before any post-processing (which costs time per
// triangle), and the vertices after it: all finite, with a box of some height to scale.
#include "FigureModel.h"

#include "Angles.h"
#include "DebugMarkers.h"
#include "RegularFile.h"

#include <assimp/cimport.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Node transforms applied (a glTF's parts stand where its nodes put them), shared corners joined
// so that generated normals are smooth, and only triangles kept.
constexpr unsigned int kFigureImportFlags =
    aiProcess_Triangulate | aiProcess_PreTransformVertices | aiProcess_JoinIdenticalVertices |
    aiProcess_GenSmoothNormals | aiProcess_SortByPType;

// A box this much flatter than it is wide has no height to scale the figure to.
constexpr float kFlattest = 1.0e-4f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool readable(const std::string& path, std::string& reason) {
    if (!isRegularFile(path)) {
        std::error_code error;
        reason = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (error || stream == nullptr) {
        reason = "cannot be read";
        return false;
    }
    std::fclose(stream);
    if (size == 0) {
        reason = "empty";
        return false;
    }
    if (size > kLargestFigureFileBytes) {
        reason = "larger than " + std::to_string(kLargestFigureFileBytes >> 20) + " MB";
        return false;
    }
    return true;
}

// Triangles the scene's faces make once triangulated: a polygon of n corners makes n - 2.
std::size_t triangleCount(const aiScene* scene) {
    std::size_t count = 0;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        if (mesh == nullptr || mesh->mFaces == nullptr) continue;
        for (unsigned int f = 0; f < mesh->mNumFaces; ++f)
            if (mesh->mFaces[f].mNumIndices >= 3) count += mesh->mFaces[f].mNumIndices - 2;
    }
    return count;
}

bool allFinite(const aiScene* scene) {
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        if (mesh == nullptr || mesh->mVertices == nullptr) continue;
        for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
            const aiVector3D& v = mesh->mVertices[i];
            if (!finite(glm::vec3(v.x, v.y, v.z))) return false;
        }
    }
    return true;
}

// Every triangle of every mesh into one list; positions and normals only.
void appendMesh(const aiMesh* mesh, FigureGeometry& geometry) {
    if (mesh == nullptr || mesh->mVertices == nullptr || mesh->mFaces == nullptr) return;
    const GLuint first = static_cast<GLuint>(geometry.vertices.size());
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex{};
        vertex.position = glm::vec3(mesh->mVertices[i].x, mesh->mVertices[i].y,
                                    mesh->mVertices[i].z);
        if (mesh->mNormals != nullptr) {
            const glm::vec3 normal(mesh->mNormals[i].x, mesh->mNormals[i].y, mesh->mNormals[i].z);
            if (finite(normal) && glm::length(normal) > 0.0f) vertex.normal = glm::normalize(normal);
        }
        geometry.vertices.push_back(vertex);
    }
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3 || face.mIndices == nullptr) continue;
        if (face.mIndices[0] >= mesh->mNumVertices || face.mIndices[1] >= mesh->mNumVertices ||
            face.mIndices[2] >= mesh->mNumVertices)
            continue;
        for (int corner = 0; corner < 3; ++corner)
            geometry.indices.push_back(first + face.mIndices[corner]);
    }
}

}  // namespace

bool readFigureFile(const std::string& path, FigureGeometry& geometry, std::string& reason) {
    geometry = FigureGeometry{};
    if (!readable(path, reason)) return false;
    // Assimp opens the file and any it names (an OBJ's materials, a glTF's buffers) through
    // callbacks that refuse anything but a regular file, such as a named pipe.
    aiFileIO regularFiles = regularFilesOnly();
    aiPropertyStore* properties = aiCreatePropertyStore();
    // Points and lines are dropped by the sort, leaving triangles.
    aiSetImportPropertyInteger(properties, AI_CONFIG_PP_SBP_REMOVE,
                               aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene* scene = aiImportFileExWithProperties(path.c_str(), 0, &regularFiles, properties);
    aiReleasePropertyStore(properties);
    const auto refuse = [&](const std::string& why) {
        aiReleaseImport(scene);
        geometry = FigureGeometry{};
        reason = why;
        return false;
    };
    if (scene == nullptr)
        return refuse(std::string("not a model Assimp reads (") + aiGetErrorString() + ")");
    if (scene->mRootNode == nullptr || scene->mMeshes == nullptr) return refuse("no triangles");
    const std::size_t triangles = triangleCount(scene);
    if (triangles == 0) return refuse("no triangles");
    if (triangles > kLargestFigureTriangles)
        return refuse(std::to_string(triangles) + " triangles, more than " +
                      std::to_string(kLargestFigureTriangles));
    // Before post-processing, which would join a vertex that is not a number with another.
    if (!allFinite(scene)) return refuse("a vertex that is not a finite number");
    // Post-processing releases the scene itself when it fails.
    const aiScene* processed = aiApplyPostProcessing(scene, kFigureImportFlags);
    if (processed == nullptr) {
        scene = nullptr;
        return refuse(std::string("not a model Assimp reads (") + aiGetErrorString() + ")");
    }
    scene = processed;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) appendMesh(scene->mMeshes[m], geometry);
    aiReleaseImport(scene);
    scene = nullptr;
    if (geometry.indices.empty()) return refuse("no triangles");
    geometry.low = glm::vec3(INFINITY);
    geometry.high = glm::vec3(-INFINITY);
    for (const GLuint index : geometry.indices) {
        const glm::vec3& p = geometry.vertices[index].position;
        if (!finite(p)) return refuse("a vertex that is not a finite number");
        geometry.low = glm::min(geometry.low, p);
        geometry.high = glm::max(geometry.high, p);
    }
    const glm::vec3 size = geometry.high - geometry.low;
    const float widest = std::fmax(size.x, std::fmax(size.y, size.z));
    if (!finite(size) || !(size.y > 0.0f) || !(size.y > kFlattest * widest))
        return refuse("no height to scale (its box is flat or a point)");
    return true;
}

Model figureModel(FigureGeometry geometry, const glm::mat4& modelMatrix) {
    Model model;
    model.meshes.push_back(
        makeMesh(std::move(geometry.vertices), std::move(geometry.indices), {}));
    labelMesh(model.meshes.back(), "figure model");
    model.modelMatrix = modelMatrix;
    return model;
}

glm::mat4 figurePlacement(const FigureGeometry& geometry, const glm::vec3& base, float height,
                          float angleDegrees) {
    const float scale = height / (geometry.high.y - geometry.low.y);
    const glm::vec3 footing(0.5f * (geometry.low.x + geometry.high.x), geometry.low.y,
                            0.5f * (geometry.low.z + geometry.high.z));
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), base);
    placement = glm::rotate(placement, angleDegrees * kDegreesToRadians, glm::vec3(0, 1, 0));
    placement = glm::scale(placement, glm::vec3(scale));
    return glm::translate(placement, -footing);
}

void deleteFigureModel(const Model& model) {
    for (const Mesh& mesh : model.meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
}
