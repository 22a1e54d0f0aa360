// The generated models import cleanly with the demo's flags, name images that exist and decode,
// wind their faces to match their normals, carry a tangent frame that agrees with the lit
// shader's, and keep to their triangle and image budgets.
#include "AssetFixtures.h"

#include <assimp/Importer.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <ostream>

namespace {

// Budgets by scene object; the file is the one the demo imports for it (the two chairs share one).
struct ModelCase {
    const char* object;
    bool textured;  // every mesh carries diffuse, specular and normal maps
    size_t maxTriangles;
};

const ModelCase kModels[] = {
    {"room", true, 8000},     {"table", true, 3000},         {"chair1", true, 3000},
    {"man", true, 12000},     {"manForCubemap", true, 2500}, {"nanosuit", false, 12000},
    {"lightCube", false, 12},
};

std::string fileOf(const ModelCase& model) { return sceneObject(model.object).file; }

// Test listings show a case by its file rather than its bytes.
void PrintTo(const ModelCase& model, std::ostream* out) { *out << fileOf(model); }

std::string folderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

class EveryModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(EveryModel, ImportsWithTheDemosFlagsWithoutError) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(fileOf(GetParam()), kModelImportFlags);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE, 0u);
    ASSERT_NE(scene->mRootNode, nullptr);
    ASSERT_GT(scene->mNumMeshes, 0u);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        EXPECT_TRUE(mesh->HasNormals()) << mesh->mName.C_Str();
        EXPECT_TRUE(mesh->HasTextureCoords(0)) << mesh->mName.C_Str();
        EXPECT_FALSE(mesh->HasTextureCoords(1)) << mesh->mName.C_Str();
        EXPECT_TRUE(mesh->HasTangentsAndBitangents()) << mesh->mName.C_Str();
    }
}

TEST_P(EveryModel, MaterialsNameThreeMapsThatExistAndDecode) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(fileOf(GetParam()), kModelImportFlags);
    ASSERT_NE(scene, nullptr);
    struct MapKind {
        aiTextureType type;
        int channels;
    };
    const MapKind kinds[] = {
        {aiTextureType_DIFFUSE, 4}, {aiTextureType_SPECULAR, 1}, {aiTextureType_HEIGHT, 4}};
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMaterial* material = scene->mMaterials[scene->mMeshes[m]->mMaterialIndex];
        EXPECT_EQ(aiGetMaterialTextureCount(material, aiTextureType_AMBIENT), 0u);
        for (const MapKind& kind : kinds) {
            const unsigned count = aiGetMaterialTextureCount(material, kind.type);
            EXPECT_EQ(count, GetParam().textured ? 1u : 0u) << scene->mMeshes[m]->mName.C_Str();
            for (unsigned i = 0; i < count; ++i) {
                aiString path;
                aiGetMaterialTexture(material, kind.type, i, &path);
                const std::string file = folderOf(fileOf(GetParam())) + "/" + path.C_Str();
                int width = 0, height = 0, channels = 0;
                unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 0);
                EXPECT_NE(pixels, nullptr) << file;
                EXPECT_EQ(channels, kind.channels) << file;
                EXPECT_GT(width, 0) << file;
                EXPECT_LE(width, 1024) << file;
                EXPECT_LE(height, 1024) << file;
                // The specular strength rides in the diffuse map's alpha; no material is a mirror.
                if (pixels != nullptr && channels == 4 && kind.type == aiTextureType_DIFFUSE) {
                    bool specular = false;
                    for (int p = 0; p < width * height && !specular; ++p)
                        specular = pixels[p * 4 + 3] < 255;
                    EXPECT_TRUE(specular) << file << " has no specular strength in its alpha";
                }
                stbi_image_free(pixels);
            }
        }
    }
}

TEST_P(EveryModel, StaysWithinItsTriangleBudget) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(fileOf(GetParam()), kModelImportFlags);
    ASSERT_NE(scene, nullptr);
    size_t triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) triangles += scene->mMeshes[m]->mNumFaces;
    EXPECT_LE(triangles, GetParam().maxTriangles);
    EXPECT_GT(triangles, GetParam().maxTriangles / 20);
}

// Counter-clockwise winding seen from the side the normals point to, so back-face culling
// keeps exactly the faces that should show.
TEST_P(EveryModel, FacesAreWoundCounterClockwiseAroundTheirNormals) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(fileOf(GetParam()), kModelImportFlags);
    ASSERT_NE(scene, nullptr);
    size_t wrong = 0, total = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            const aiVector3D& a = mesh->mVertices[face.mIndices[0]];
            const aiVector3D& b = mesh->mVertices[face.mIndices[1]];
            const aiVector3D& c = mesh->mVertices[face.mIndices[2]];
            const aiVector3D geometric = (b - a) ^ (c - a);
            if (geometric.Length() < 1e-12f) continue;
            aiVector3D shading(0, 0, 0);
            for (int k = 0; k < 3; ++k) shading += mesh->mNormals[face.mIndices[k]];
            ++total;
            if (geometric * shading <= 0.0f) ++wrong;
        }
    }
    EXPECT_GT(total, 0u);
    EXPECT_EQ(wrong, 0u) << "of " << total;
}

// The lit shader rebuilds the bitangent as cross(normal, tangent) times the sign of the imported
// one; the maps are drawn for a frame where that sign is positive everywhere.
TEST_P(EveryModel, ImportedBitangentAgreesWithNormalCrossTangent) {
    if (!GetParam().textured) GTEST_SKIP() << "no normal map";
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(fileOf(GetParam()), kModelImportFlags);
    ASSERT_NE(scene, nullptr);
    size_t disagreeing = 0, total = 0;
    std::string first;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& n = mesh->mNormals[v];
            const aiVector3D& t = mesh->mTangents[v];
            const aiVector3D& b = mesh->mBitangents[v];
            const float sign = (n ^ t) * b;
            if (std::fabs(sign) < 1e-3f) continue;  // degenerate frame at a pole
            ++total;
            if (sign >= 0.0f) continue;
            if (disagreeing++ == 0) {
                const aiVector3D& p = mesh->mVertices[v];
                first = std::string(mesh->mName.C_Str()) + " at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
            }
        }
    }
    EXPECT_GT(total, 0u);
    EXPECT_EQ(disagreeing, 0u) << "of " << total << ", first in " << first;
}

INSTANTIATE_TEST_SUITE_P(GeneratedModels, EveryModel, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& test) {
                             return std::filesystem::path(fileOf(test.param)).stem().string();
                         });

TEST(AssetBudget, DecodedImagesTakeAtMost64Megabytes) {
    size_t bytes = 0;
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("resources")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info(entry.path().string().c_str(), &width, &height, &channels))
            << entry.path();
        bytes += static_cast<size_t>(width) * height * channels;
        ++images;
    }
    EXPECT_GT(images, 6);
    EXPECT_LE(bytes, 64u * 1024u * 1024u);
}

}  // namespace
