// Model files to Meshes through Assimp. Node transforms are ignored (the only placement is
// modelMatrix), and each Model keeps its own texture cache so that an image shared by several
// meshes is decoded once. Whatever Assimp hands back is checked before it is read, so a
// malformed file yields fewer meshes, never a crash.
#include "Model.h"

#include "Platform.h"
#include "RegularFile.h"
#include "Textures.h"

#include <assimp/cfileio.h>
#include <assimp/cimport.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace {

glm::vec3 toVec3(const aiVector3D& v) { return glm::vec3(v.x, v.y, v.z); }

// An optional per-vertex array of Assimp: absent arrays read as zero vectors.
glm::vec3 vec3At(const aiVector3D* array, unsigned int i) {
    return array != nullptr ? toVec3(array[i]) : glm::vec3(0.0f);
}

const aiMaterial* materialOf(const aiMesh* mesh, const aiScene* scene) {
    if (scene->mMaterials == nullptr || mesh->mMaterialIndex >= scene->mNumMaterials) {
        return nullptr;
    }
    return scene->mMaterials[mesh->mMaterialIndex];
}

void append(std::vector<Texture>& to, const std::vector<Texture>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Assimp opens the model file and the files it names (an OBJ's material library) itself, through
// these callbacks, which hand it regular files only. NOTE: a directory would read as an empty
// scene without an error, and opening a named pipe waits for a writer; refused, either reads as a
// missing file, which Assimp reports for a model ("Unable to open file") and passes over for a
// material library.
std::FILE* streamOf(aiFile* file) { return reinterpret_cast<std::FILE*>(file->UserData); }

size_t readFrom(aiFile* file, char* buffer, size_t size, size_t count) {
    return std::fread(buffer, size, count, streamOf(file));
}

size_t writeTo(aiFile* file, const char* buffer, size_t size, size_t count) {
    return std::fwrite(buffer, size, count, streamOf(file));
}

size_t positionIn(aiFile* file) {
    const long position = std::ftell(streamOf(file));
    return position < 0 ? 0 : static_cast<size_t>(position);
}

size_t sizeOf(aiFile* file) { return openFileSize(streamOf(file)); }

aiReturn seekIn(aiFile* file, size_t offset, aiOrigin origin) {
    const int whence = origin == aiOrigin_SET   ? SEEK_SET
                       : origin == aiOrigin_CUR ? SEEK_CUR
                                                : SEEK_END;
    return std::fseek(streamOf(file), static_cast<long>(offset), whence) == 0 ? aiReturn_SUCCESS
                                                                              : aiReturn_FAILURE;
}

void flush(aiFile* file) { std::fflush(streamOf(file)); }

aiFile* openRegularFile(aiFileIO*, const char* path, const char* mode) {
    if (!isRegularFile(path)) return nullptr;
    std::FILE* stream = std::fopen(path, mode);
    if (stream == nullptr) return nullptr;
    return new aiFile{
        readFrom, writeTo, positionIn, sizeOf, seekIn, flush, reinterpret_cast<char*>(stream)};
}

void closeFile(aiFileIO*, aiFile* file) {
    std::fclose(streamOf(file));
    delete file;
}

std::vector<Texture> collectMaterialTextures(Model& model, const aiMaterial* material,
                                             aiTextureType type, const std::string& typeName) {
    std::vector<Texture> result;
    const unsigned int count = aiGetMaterialTextureCount(material, type);
    for (unsigned int i = 0; i < count; ++i) {
        aiString path;
        if (aiGetMaterialTexture(material, type, i, &path) != AI_SUCCESS) continue;

        bool cached = false;
        for (const Texture& loaded : model.loadedTextures) {
            if (std::strcmp(loaded.path.C_Str(), path.C_Str()) == 0) {
                result.push_back(loaded);
                cached = true;
                break;
            }
        }
        if (cached) continue;

        Texture texture;
        texture.id = loadTexture2D(path.C_Str(), model.directory);
        texture.type = typeName;
        texture.path = path;
        result.push_back(texture);
        model.loadedTextures.push_back(texture);
    }
    return result;
}

void importFile(Model& model, const std::string& path) {
    // Assimp's C entry point makes an importer for this import alone, reads with the given flags
    // and keeps the importer's error text for aiGetErrorString; it also takes the file callbacks.
    aiFileIO regularFiles = regularFilesOnly();
    const aiScene* scene = aiImportFileEx(path.c_str(), kModelImportFlags, &regularFiles);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ||
        scene->mRootNode == nullptr) {
        std::cout << "ERROR::ASSIMP:: " << aiGetErrorString() << std::endl;
        aiReleaseImport(scene);
        return;
    }
    const std::string::size_type slash = path.find_last_of('/');
    model.directory = slash == std::string::npos ? path : path.substr(0, slash);
    convertNode(model, scene->mRootNode, scene);
    aiReleaseImport(scene);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    for (std::size_t i = 0; i < model.meshes.size(); ++i)
        labelMesh(model.meshes[i], fileName + " mesh " + std::to_string(i));
}

}  // namespace

aiFileIO regularFilesOnly() { return aiFileIO{openRegularFile, closeFile, nullptr}; }

Model loadModel(const std::string& path) {
    Model model;
    importFile(model, path);
    return model;
}

void convertNode(Model& model, const aiNode* node, const aiScene* scene) {
    if (node->mMeshes != nullptr && scene->mMeshes != nullptr) {
        for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
            const unsigned int meshIndex = node->mMeshes[i];
            if (meshIndex >= scene->mNumMeshes || scene->mMeshes[meshIndex] == nullptr) continue;
            model.meshes.push_back(convertMesh(model, scene->mMeshes[meshIndex], scene));
        }
    }
    if (node->mChildren == nullptr) return;
    for (unsigned int i = 0; i < node->mNumChildren; ++i) {
        if (node->mChildren[i] != nullptr) convertNode(model, node->mChildren[i], scene);
    }
}

Mesh convertMesh(Model& model, const aiMesh* mesh, const aiScene* scene) {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    std::vector<Texture> textures;

    const aiVector3D* firstCoords = mesh->mTextureCoords[0];
    const bool hasSecondCoords = mesh->mTextureCoords[1] != nullptr;
    vertices.reserve(mesh->mNumVertices);
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex;
        vertex.position = vec3At(mesh->mVertices, i);
        vertex.normal = vec3At(mesh->mNormals, i);
        vertex.texCoords = firstCoords != nullptr ? glm::vec2(firstCoords[i].x, firstCoords[i].y)
                                                  : glm::vec2(0.0f);
        if (hasSecondCoords) {
            std::cout << "Die Geometrie besitzt mehr als nur eine Textur" << std::endl;
        }
        vertex.tangent = vec3At(mesh->mTangents, i);
        vertex.bitangent = vec3At(mesh->mBitangents, i);
        vertices.push_back(vertex);
    }

    if (mesh->mFaces != nullptr) {
        for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Points and lines are dropped; triangulation leaves no larger polygon.
            if (face.mNumIndices != 3 || face.mIndices == nullptr) continue;
            // An index past the vertex list would make the GPU read outside the vertex buffer.
            if (face.mIndices[0] >= mesh->mNumVertices || face.mIndices[1] >= mesh->mNumVertices ||
                face.mIndices[2] >= mesh->mNumVertices) {
                continue;
            }
            indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
        }
    }

    // NOTE: Assimp files an OBJ bump map (map_Bump) under HEIGHT, so HEIGHT feeds the normal map.
    if (const aiMaterial* material = materialOf(mesh, scene)) {
        append(textures,
               collectMaterialTextures(model, material, aiTextureType_DIFFUSE, "texture_diffuse"));
        append(textures, collectMaterialTextures(model, material, aiTextureType_SPECULAR,
                                                 "texture_specular"));
        append(textures,
               collectMaterialTextures(model, material, aiTextureType_HEIGHT, "texture_normal"));
        append(textures,
               collectMaterialTextures(model, material, aiTextureType_AMBIENT, "texture_height"));
    }
    return makeMesh(std::move(vertices), std::move(indices), std::move(textures));
}

void draw(const Model& model, const Shader& shader) {
    for (const Mesh& mesh : model.meshes) draw(mesh, shader);
}
