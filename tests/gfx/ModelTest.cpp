// Model import from small OBJ/MTL fixtures and hand-built Assimp scenes: the error line, the
// directory, mesh order, dropped points and lines, texture channels, the per-Model cache, and
// files that must not crash the import.
#include "Fixtures.h"
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A quad over the whole clip square with texture coordinates, as two triangles after import.
const char* const kQuadObj =
    "mtllib quad.mtl\n"
    "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\n"
    "usemtl painted\n"
    "f 1/1/1 2/2/1 3/3/1 4/4/1\n";

// Two objects, one triangle each, with materials "a" and "b" from two.mtl.
const char* const kTwoObjectsObj =
    "mtllib two.mtl\n"
    "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 0 1\n"
    "o first\nusemtl a\nf 1/1 2/2 3/3\n"
    "o second\nusemtl b\nf 1/1 2/2 3/3\n";

// A one-by-one image whose every channel holds value: one channel gives a grey image, three a
// colour one.
void writeSolidPng(const std::string& path, int channels, unsigned char value) {
    const std::vector<unsigned char> pixel(static_cast<size_t>(channels), value);
    writePng(path, 1, 1, channels, pixel);
}

// Counts the primitives one draw of the whole model produces.
GLuint primitivesDrawn(const Model& model, const Shader& shader) {
    return primitivesGenerated([&] { draw(model, shader); });
}

// True only when all 16 entries are zero, which is how loadModel leaves the placement.
bool allZero(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (m[c][r] != 0.0f) return false;
        }
    }
    return true;
}

// A hand-built mesh with `count` vertices at x = 0..count-1 and the given faces.
aiMesh* meshOf(unsigned int count, const std::vector<std::vector<unsigned int>>& faces) {
    // Vertex i lies at (i, 1, 2), which the conversion test reads back. The arrays go to an Assimp
    // mesh, and the scene holding it frees them when destroyed.
    aiMesh* mesh = new aiMesh;
    mesh->mNumVertices = count;
    mesh->mVertices = new aiVector3D[count];
    for (unsigned int i = 0; i < count; ++i) mesh->mVertices[i] = aiVector3D(float(i), 1.0f, 2.0f);
    mesh->mNumFaces = static_cast<unsigned int>(faces.size());
    mesh->mFaces = new aiFace[faces.size()];
    for (size_t f = 0; f < faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = static_cast<unsigned int>(faces[f].size());
        mesh->mFaces[f].mIndices = new unsigned int[faces[f].size()];
        for (size_t k = 0; k < faces[f].size(); ++k) mesh->mFaces[f].mIndices[k] = faces[f][k];
    }
    return mesh;
}

// The values are slots in the scene's mesh array, not mesh numbers of their own.
aiNode* nodeWith(const char* name, const std::vector<unsigned int>& meshes) {
    aiNode* node = new aiNode(name);
    node->mNumMeshes = static_cast<unsigned int>(meshes.size());
    node->mMeshes = new unsigned int[meshes.size()];
    for (size_t i = 0; i < meshes.size(); ++i) node->mMeshes[i] = meshes[i];
    return node;
}

// Each child's parent link is set along with the parent's list, so the tree reads the same from
// either end.
void setChildren(aiNode* parent, const std::vector<aiNode*>& children) {
    parent->mNumChildren = static_cast<unsigned int>(children.size());
    parent->mChildren = new aiNode*[children.size()];
    for (size_t i = 0; i < children.size(); ++i) {
        parent->mChildren[i] = children[i];
        children[i]->mParent = parent;
    }
}

}  // namespace

TEST(ModelImport, MissingFilePrintsOneAssimpErrorAndYieldsAModelThatDrawsNothing) {
    ASSERT_NE(testWindow(), nullptr);
    ScratchDir scratch;
    Model model;
    const std::string out = captureStdout([&] { model = loadModel("missing/model.obj"); });

    // The whole output must be one line holding Assimp's reason with the path as given.
    EXPECT_EQ(out, "ERROR::ASSIMP:: Unable to open file \"missing/model.obj\".\n");
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.loadedTextures.empty());
    EXPECT_EQ(model.directory, "");
    EXPECT_TRUE(allZero(model.modelMatrix));
    const Shader shader = buildSamplerShader();
    activate(shader);
    // A model with no meshes draws no primitives.
    EXPECT_EQ(primitivesDrawn(model, shader), 0u);
}

TEST(ModelImport, DirectoryIsThePathUpToItsLastSlash) {
    ScratchDir scratch;
    struct Case {
        const char* path;
        const char* directory;
    };
    const Case cases[] = {{"./models/room/room.obj", "./models/room"},
                          {"models/deep/tri.obj", "models/deep"},
                          {"tri.obj", "tri.obj"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(c.path, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        const Model model = loadModel(c.path);
        EXPECT_EQ(model.directory, c.directory);
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_TRUE(allZero(model.modelMatrix)) << "construction leaves the placement to the scene";
    }
}

// The quad's material paints red through "texture_diffuse" and puts 128 through the specular
// sampler into alpha: the import, the texture coordinates and the binding all show in one pixel.
TEST(ModelImport, ImportedQuadDrawsWithItsMaterialTextures) {
    ScratchDir scratch;
    writeFile("quad/quad.obj", kQuadObj);
    writeFile("quad/quad.mtl", "newmtl painted\nmap_Kd red.png\nmap_Ks grey.png\n");
    // The red image has three channels and the grey one has one, so both kinds of image are
    // loaded.
    writePng("quad/red.png", 1, 1, 3, {255, 0, 0});
    writeSolidPng("quad/grey.png", 1, 128);

    Model model;
    const std::string out = captureStdout([&] { model = loadModel("quad/quad.obj"); });
    // Empty output means the model, its material and both images loaded without a report.
    ASSERT_EQ(out, "");
    ASSERT_EQ(model.meshes.size(), 1u);
    // The four-corner face comes back as two triangles, six indices.
    EXPECT_EQ(model.meshes[0].indices.size(), 6u);
    // A nonzero tangent shows tangents were filled in, though the file gives none.
    EXPECT_NE(model.meshes[0].vertices[0].tangent, glm::vec3(0.0f));

    const Shader shader = buildSamplerShader();
    const SmallTarget target = makeSmallTarget(4, 4);
    // Cleared to blue, so a pixel the quad missed reads (0, 0, 255, 255) and fails.
    bindAndClear(target, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    activate(shader);
    draw(model, shader);
    EXPECT_EQ(readPixel(1, 2), (std::vector<unsigned char>{255, 0, 0, 128}));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target.fbo);
}

TEST(ModelImport, MaterialChannelsComeInSamplerOrderWithHeightAsNormalAndAmbientAsHeight) {
    ScratchDir scratch;
    writeFile("m/quad.obj", kQuadObj);
    writeFile("m/quad.mtl",
              "newmtl painted\nmap_Ka height.png\nmap_Bump bumps.png\nmap_Ks shine.png\n"
              "map_Kd albedo.png\n");
    for (const char* image : {"height.png", "bumps.png", "shine.png", "albedo.png"}) {
        writeSolidPng(std::string("m/") + image, 3, 200);
    }
    const Model model = loadModel("m/quad.obj");

    ASSERT_EQ(model.meshes.size(), 1u);
    const std::vector<Texture>& textures = model.meshes[0].textures;
    struct Expected {
        const char* type;
        const char* path;
    };
    // map_Kd gives diffuse, map_Ks specular, map_Bump normal and map_Ka height, in that order.
    const Expected expected[] = {{"texture_diffuse", "albedo.png"},
                                 {"texture_specular", "shine.png"},
                                 {"texture_normal", "bumps.png"},
                                 {"texture_height", "height.png"}};
    ASSERT_EQ(textures.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textures[i].type, expected[i].type);
        EXPECT_STREQ(textures[i].path.C_Str(), expected[i].path);
        EXPECT_EQ(glIsTexture(textures[i].id), GL_TRUE);
    }
    // Four distinct images make four cache entries.
    EXPECT_EQ(model.loadedTextures.size(), 4u);
}

TEST(ModelImport, CacheSharesAnImageAcrossMeshesAndKeepsItsFirstType) {
    ScratchDir scratch;
    struct Case {
        const char* name;
        const char* mtl;
        const char* secondType;
    };
    // In both cases two materials use one image. The cache must load it once, give both meshes the
    // same texture and keep the type it was first loaded with, even when the second use is
    // specular.
    const Case cases[] = {
        {"same use", "newmtl a\nmap_Kd shared.png\nnewmtl b\nmap_Kd shared.png\n",
         "texture_diffuse"},
        {"diffuse, then specular", "newmtl a\nmap_Kd shared.png\nnewmtl b\nmap_Ks shared.png\n",
         "texture_diffuse"},
    };
    // The image and the object are written once; each case rewrites only the material file.
    writeSolidPng("two/shared.png", 3, 90);
    writeFile("two/two.obj", kTwoObjectsObj);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("two/two.mtl", c.mtl);
        // Each case builds a new Model, so no cache carries over between cases.
        const Model model = loadModel("two/two.obj");

        ASSERT_EQ(model.meshes.size(), 2u);
        ASSERT_EQ(model.meshes[0].textures.size(), 1u);
        ASSERT_EQ(model.meshes[1].textures.size(), 1u);
        ASSERT_EQ(model.loadedTextures.size(), 1u);
        EXPECT_EQ(model.meshes[0].textures[0].id, model.loadedTextures[0].id);
        EXPECT_EQ(model.meshes[1].textures[0].id, model.loadedTextures[0].id);
        EXPECT_EQ(model.meshes[1].textures[0].type, c.secondType);
    }
}

TEST(ModelImport, FailingImageIsReportedOncePerModel) {
    ScratchDir scratch;
    writeFile("two/two.obj", kTwoObjectsObj);
    writeFile("two/two.mtl", "newmtl a\nmap_Kd gone.png\nnewmtl b\nmap_Kd gone.png\n");
    // Expected once, although two materials name the same missing image.
    const std::string once = "Texture failed to load at path: gone.png\n";

    Model first;
    EXPECT_EQ(captureStdout([&] { first = loadModel("two/two.obj"); }), once);
    ASSERT_EQ(first.meshes.size(), 2u);
    ASSERT_EQ(first.meshes[1].textures.size(), 1u);
    // The failed image is cached as well: the second mesh reuses the first one's texture name.
    EXPECT_EQ(first.meshes[1].textures[0].id, first.meshes[0].textures[0].id);

    Model second;
    EXPECT_EQ(captureStdout([&] { second = loadModel("two/two.obj"); }), once)
        << "a second Model has a cache of its own";
    ASSERT_FALSE(second.meshes.empty());
    ASSERT_FALSE(second.meshes[0].textures.empty());
    // The second model's failed texture gets a name of its own while the first model still lives.
    EXPECT_NE(second.meshes[0].textures[0].id, first.meshes[0].textures[0].id);
}

// root(mesh 0) -> a(mesh 1, mesh 2) -> a1(mesh 3); root -> b(mesh 4). Meshes are told apart by
// their vertex counts, which are 3 + the mesh index; the scene order differs from the walk.
TEST(ModelImport, NodeWalkIsPreOrderWithChildrenInStoredOrder) {
    aiScene scene;
    // sceneOrder[slot] is the mesh index stored at that slot. Slot 0 holds mesh 4 with seven
    // vertices, slot 2 holds mesh 0 with three.
    const unsigned int sceneOrder[] = {4, 2, 0, 1, 3};  // mesh index at each scene slot
    scene.mNumMeshes = 5;
    scene.mMeshes = new aiMesh*[5];
    for (unsigned int slot = 0; slot < 5; ++slot) {
        scene.mMeshes[slot] = meshOf(3 + sceneOrder[slot], {{0, 1, 2}});
    }
    // Scene slots of meshes 0..4.
    aiNode* root = nodeWith("root", {2});
    // a names slots 3 and 1, which hold meshes 1 and 2, in that order.
    aiNode* a = nodeWith("a", {3, 1});
    aiNode* a1 = nodeWith("a1", {4});
    aiNode* b = nodeWith("b", {0});
    setChildren(root, {a, b});
    setChildren(a, {a1});
    // The scene on the stack owns the node tree and the meshes and frees them when the test ends.
    scene.mRootNode = root;

    Model model;
    // Pre-order visits root, a, a1 and b and takes each node's meshes in stored order. That gives
    // meshes 0 to 4 and vertex counts 3 to 7.
    convertNode(model, scene.mRootNode, &scene);

    ASSERT_EQ(model.meshes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(model.meshes[i].vertices.size(), 3 + i) << i;
}

TEST(ModelImport, PointsLinesAndOutOfRangeFacesAreDroppedAndMissingDataIsZero) {
    aiScene scene;
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh*[1];
    // The faces in order are a point, a triangle, a line, a triangle, a triangle naming vertex 9
    // of four, and a point. Only the second and fourth are kept.
    scene.mMeshes[0] = meshOf(4, {{0}, {0, 1, 2}, {1, 2}, {3, 2, 1}, {0, 1, 9}, {2}});
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial*[1];
    scene.mMaterials[0] = new aiMaterial;
    scene.mMeshes[0]->mMaterialIndex = 3;  // past the one material of the scene

    Model model;
    Mesh mesh;
    const std::string out =
        captureStdout([&] { mesh = convertMesh(model, scene.mMeshes[0], &scene); });

    // No output: a material index past the scene's materials gives no textures and no report.
    EXPECT_EQ(out, "");
    // Kept faces keep their index order, 0 1 2 then 3 2 1.
    EXPECT_EQ(mesh.indices, (std::vector<GLuint>{0, 1, 2, 3, 2, 1}));
    EXPECT_TRUE(mesh.textures.empty());
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[3].position, glm::vec3(3.0f, 1.0f, 2.0f));
    // The mesh carries no normals, texture coordinates, tangents or bitangents, so each comes out
    // as zero.
    EXPECT_EQ(mesh.vertices[3].normal, glm::vec3(0.0f));
    EXPECT_EQ(mesh.vertices[3].texCoords, glm::vec2(0.0f));
    EXPECT_EQ(mesh.vertices[3].tangent, glm::vec3(0.0f));
    EXPECT_EQ(mesh.vertices[3].bitangent, glm::vec3(0.0f));
}

TEST(ModelImport, SecondCoordinateSetIsReportedOncePerVertexAndIgnored) {
    aiScene scene;
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh*[1];
    aiMesh* source = meshOf(3, {{0, 1, 2}});
    // Set 0 holds (0.25 i, 0.5). Set 1 holds nines, which must not appear in the result.
    source->mTextureCoords[0] = new aiVector3D[3];
    source->mTextureCoords[1] = new aiVector3D[3];
    for (unsigned int i = 0; i < 3; ++i) {
        source->mTextureCoords[0][i] = aiVector3D(0.25f * float(i), 0.5f, 0.0f);
        source->mTextureCoords[1][i] = aiVector3D(9.0f, 9.0f, 0.0f);
    }
    scene.mMeshes[0] = source;

    Model model;
    Mesh mesh;
    const std::string out = captureStdout([&] { mesh = convertMesh(model, source, &scene); });

    const std::string line = "Die Geometrie besitzt mehr als nur eine Textur\n";
    // The line is printed once for each of the three vertices.
    EXPECT_EQ(out, line + line + line);
    // Vertex 2 takes set 0's (0.5, 0.5), so set 1 was ignored.
    EXPECT_EQ(mesh.vertices[2].texCoords, glm::vec2(0.5f, 0.5f));
}

// Whatever the file holds, the import ends, prints at most the one error line, and every index
// it keeps names a vertex of its mesh.
TEST(ModelImport, MalformedFilesNeverCrashTheImport) {
    ScratchDir scratch;
    struct Case {
        const char* path;
        std::string contents;
    };
    // The binary cases give their lengths, so embedded zero bytes stay in the string instead of
    // ending it.
    const Case cases[] = {
        {"empty.obj", ""},
        {"junk.obj", std::string("\x00\xff\x13\x37garbage\n\x01\x02", 14)},
        {"farIndex.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99\n"},
        {"negativeIndex.obj", "v 0 0 0\nv 1 0 0\nf -7 1 2\n"},
        {"verticesOnly.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"},
        {"linesOnly.obj", "v 0 0 0\nv 1 0 0\nl 1 2\np 1\n"},
        {"noMaterialFile.obj",
         "mtllib absent.mtl\nusemtl ghost\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"badTextureLine.obj", "mtllib bad.mtl\nusemtl bad\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"junk.fbx", std::string("Kaydara FBX Binary  \x00\x1a\x00\xe8\x1c", 25)},
        {"junk.dae", "<?xml version=\"1.0\"?><COLLADA><library_geometries><geometry>"},
        {"junk.ply", "ply\nformat ascii 1.0\nelement vertex 99\nend_header\n1 2\n"},
    };
    // The map lines here lack file names or carry only an option. badTextureLine.obj uses this
    // material.
    writeFile("bad.mtl", "newmtl bad\nmap_Kd\nmap_Ks -bm\nmap_Bump\n");
    const Shader shader = buildSamplerShader();
    activate(shader);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(c.path, c.contents);
        Model model;
        const std::string out = captureStdout([&] { model = loadModel(c.path); });
        // Output is optional. When present, it must be one line with the Assimp error prefix.
        if (!out.empty()) {
            EXPECT_EQ(out.rfind("ERROR::ASSIMP:: ", 0), 0u) << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        }
        for (const Mesh& mesh : model.meshes) {
            // Every kept index list forms whole triangles that name existing vertices.
            EXPECT_EQ(mesh.indices.size() % 3, 0u);
            for (GLuint index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
        }
        // The draw's count is not checked; the draw only has to finish.
        primitivesDrawn(model, shader);
    }
}

TEST(ModelImport, LinesAndPointsInAnObjFileKeepOnlyTheTriangles) {
    ScratchDir scratch;
    // A line, a triangle, a point and a triangle. Only the two faces give triangles.
    writeFile("mixed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nl 1 4\nf 1 2 3\np 4\nf 2 4 3\n");
    const Model model = loadModel("mixed.obj");
    const Shader shader = buildSamplerShader();
    activate(shader);
    size_t triangleIndices = 0;
    for (const Mesh& mesh : model.meshes) triangleIndices += mesh.indices.size();
    // Two triangles make six indices, however many meshes the import makes.
    EXPECT_EQ(triangleIndices, 6u);
    EXPECT_EQ(primitivesDrawn(model, shader), 2u);
}
