// Scene layout: placement matrices, the eight imports (from small stand-in files and from the
// generated assets), where each object stands, and the pass lists.
#include "Fixtures.h"
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const kScenePaths[] = {
    "./resources/testModel/nanosuit.obj", "./resources/room/roomScene.obj",
    "./resources/diningTable/chair.obj",  "./resources/diningTable/stolic.obj",
    "./resources/testModel/cube.obj",     "./resources/man/Man1.obj",
    "./resources/man/ManForCubeMap.obj"};

// Treats the point as w = 1 so the translation column applies, then drops w without dividing. That
// only holds for matrices whose bottom row keeps w at 1, which the placement test checks through
// element [3][3].
glm::vec3 apply(const glm::mat4& m, const glm::vec3& point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

// The absolute tolerance of 1e-5 per component absorbs the float residue of sin and cos at angles
// such as 180 or 280 degrees, where exact zeros come out as tiny values.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A one-triangle textured stand-in at every scene path, all sharing one image name.
void writeStandInScene() {
    for (const char* path : kScenePaths) {
        const std::string file(path);
        // Cuts at the last slash, so "./resources/room/roomScene.obj" gives "./resources/room",
        // where the material and image go. Folders named twice in the list are simply rewritten
        // with the same content.
        const std::string folder = file.substr(0, file.find_last_of('/'));
        // Three vertices, three texture coordinates and one face make exactly one mesh, and the
        // material's single diffuse map makes one texture, which is what the import test's size
        // checks of 1 rely on.
        writeFile(file, "mtllib stand.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                        "usemtl stand\nf 1/1 2/2 3/3\n");
        writeFile(folder + "/stand.mtl", "newmtl stand\nmap_Kd stand.png\n");
        writePng(folder + "/stand.png", 1, 1, 3, {10, 20, 30});
    }
}

// The eight objects in start-up order.
ModelList everyObject(const Scene& scene) {
    // Both import tests walk this list, so every object is checked and no count is kept
    // separately.
    return {&scene.nanosuit, &scene.room,      &scene.chair1, &scene.chair2,
            &scene.table,    &scene.lightCube, &scene.man,    &scene.manForCubemap};
}

}  // namespace

// A positive angle about +Y turns +X towards -Z; the axis length does not matter.
TEST(Placement, IsTranslateTimesRotateTimesScale) {
    struct Case {
        const char* name;
        bool rotated;
        glm::vec3 position;
        glm::vec3 scale;
        float angle;
        glm::vec3 axis;
        glm::vec3 local;
        glm::vec3 world;
    };
    // Worked case "180 about +Y": (0,10,1) scaled by 0.15 is (0,1.5,0.15), turned 180 degrees it
    // is (0,1.5,-0.15), and moved by (0,-4.9,3) it is (0,-3.4,2.85). "90 about +X" sends (0,0,2)
    // to (0,-2,0).
    const Case cases[] = {
        {"no rotation", false, {1, 2, 3}, {2, 3, 4}, 0, {0, 1, 0}, {1, 1, 1}, {3, 5, 7}},
        {"90 about +Y", true, {1, 2, 3}, {2, 2, 2}, 90, {0, 1, 0}, {1, 0, 0}, {1, 2, 1}},
        {"90 about a long +Y", true, {0, 0, 0}, {1, 1, 1}, 90, {0, 5, 0}, {1, 0, 0}, {0, 0, -1}},
        {"180 about +Y", true, {0, -4.9f, 3}, {0.15f, 0.15f, 0.15f}, 180, {0, 1, 0}, {0, 10, 1},
         {0, -3.4f, 2.85f}},
        {"280 about +Y", true, {1, -4.895f, -2.8f}, {1, 1, 1}, 280, {0, 1, 0}, {0, 0, 0},
         {1, -4.895f, -2.8f}},
        {"90 about +X", true, {0, 0, 0}, {1, 1, 2}, 90, {1, 0, 0}, {0, 0, 1}, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        // The unrotated overload takes no angle or axis, so those fields of its case go unused.
        if (c.rotated) {
            setPlacement(model, c.position, c.scale, c.angle, c.axis);
        } else {
            setPlacement(model, c.position, c.scale);
        }
        expectNear(apply(model.modelMatrix, c.local), c.world);
        EXPECT_FLOAT_EQ(model.modelMatrix[3][3], 1.0f);
    }
}

TEST(Placement, LightCubeOriginLandsOnTheLightPosition) {
    const float lightZ[] = {-2.5f, 0.0f, 1.234f, 2.5f};
    for (float z : lightZ) {
        SCOPED_TRACE(z);
        Model lightCube;
        const glm::vec3 light(0.0f, -2.7f, z);
        // A uniform scale of 0.1 with no rotation, so the cube's local origin maps onto the light
        // and a unit step in X becomes a step of 0.1.
        setPlacement(lightCube, light, glm::vec3(0.1f));
        expectNear(apply(lightCube.modelMatrix, glm::vec3(0.0f)), light);
        expectNear(apply(lightCube.modelMatrix, glm::vec3(1.0f, 0.0f, 0.0f)),
                   light + glm::vec3(0.1f, 0.0f, 0.0f));
    }
}

TEST(Scene, ImportsEightObjectsWithTheChairsAsIndependentModels) {
    ASSERT_NE(testWindow(), nullptr);
    ScratchDir scratch;
    writeStandInScene();
    Scene scene;
    const std::string out = captureStdout([&] { importScene(scene); });

    EXPECT_EQ(out, "");
    for (const Model* model : everyObject(scene)) {
        ASSERT_EQ(model->meshes.size(), 1u);
        ASSERT_EQ(model->loadedTextures.size(), 1u);
    }
    EXPECT_EQ(scene.room.directory, "./resources/room");
    EXPECT_EQ(scene.chair1.directory, scene.chair2.directory);
    // Distinct VAOs and texture names show each chair was imported on its own rather than sharing
    // one Model.
    EXPECT_NE(scene.chair1.meshes[0].vao, scene.chair2.meshes[0].vao);
    EXPECT_NE(scene.chair1.loadedTextures[0].id, scene.chair2.loadedTextures[0].id);
    EXPECT_NE(scene.chair1.loadedTextures[0].id, scene.table.loadedTextures[0].id)
        << "files of one folder sharing an image still load it per Model";
}

TEST(Scene, PlacementPutsEveryObjectButTheLightCubeAtItsPlace) {
    Scene scene;
    // Placement alone, with nothing imported and no GL context, since only the matrices are
    // checked.
    placeScene(scene);
    struct Case {
        const char* name;
        const Model* model;
        glm::vec3 position;
        float angle;
        float scale;
    };
    const Case cases[] = {
        {"nanosuit", &scene.nanosuit, {0, -4.9f, 3}, 180, 0.15f},
        {"room", &scene.room, {0, -5, 0}, 0, 1},
        {"chair1", &scene.chair1, {1, -4.895f, -2.8f}, 280, 1},
        {"chair2", &scene.chair2, {-1, -4.895f, -2.7f}, 80, 1},
        {"table", &scene.table, {-0.3f, -5, -2.9f}, 90, 0.028f},
        {"man", &scene.man, {-1.5f, -4.9f, -0.2f}, 90, 0.01f},
        {"manForCubemap", &scene.manForCubemap, {-1.5f, -4.9f, -0.2f}, 90, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked for chair1 at 280 degrees: cos is about 0.1736 and -sin about 0.9848, so local +X
        // lands at (1.1736, -4.895, -1.8152).
        const float radians = glm::radians(c.angle);
        // +X of the object, scaled and turned about +Y: (cos a, 0, -sin a) * scale.
        const glm::vec3 turnedX =
            c.scale * glm::vec3(std::cos(radians), 0.0f, -std::sin(radians));
        expectNear(apply(c.model->modelMatrix, glm::vec3(0.0f)), c.position);
        expectNear(apply(c.model->modelMatrix, glm::vec3(1.0f, 0.0f, 0.0f)), c.position + turnedX);
        // Turning about +Y leaves the Y axis alone, so local +Y only grows by the uniform scale.
        expectNear(apply(c.model->modelMatrix, glm::vec3(0.0f, 1.0f, 0.0f)),
                   c.position + glm::vec3(0.0f, c.scale, 0.0f));
    }
    EXPECT_EQ(scene.lightCube.modelMatrix, glm::mat4(0.0f)) << "the frame loop places it";
}

// sceneLists runs on an empty Scene because only the pointers and their order are compared, not
// model contents.
TEST(Scene, ListsPointIntoTheSceneInDrawingOrder) {
    Scene scene;
    const SceneLists lists = sceneLists(scene);
    EXPECT_EQ(lists.shadowCasters, (ModelList{&scene.room, &scene.nanosuit, &scene.chair1,
                                              &scene.chair2, &scene.table}));
    EXPECT_EQ(lists.twoSidedShadowCasters, (ModelList{&scene.man}));
    EXPECT_EQ(lists.captureObjects, (ModelList{&scene.room, &scene.chair1, &scene.chair2,
                                               &scene.table, &scene.manForCubemap}));
    EXPECT_EQ(lists.plainModels, (ModelList{&scene.chair1, &scene.chair2, &scene.table}));
    EXPECT_EQ(lists.normalMappedModels, (ModelList{&scene.room, &scene.man}));
}

// Runs in the runtime folder, on the files the asset generator wrote there.
TEST(Scene, StartUpImportsAllEightGeneratedObjectsAndPrintsNothing) {
    // The relative path resolves against the working directory, so this test needs to run in the
    // runtime folder.
    ASSERT_TRUE(std::filesystem::exists("resources"))
        << "generate the assets into the runtime folder first";
    Scene scene;
    const std::string out = captureStdout([&] { importScene(scene); });

    EXPECT_EQ(out, "");
    for (const Model* model : everyObject(scene)) {
        EXPECT_FALSE(model->meshes.empty());
        for (const Mesh& mesh : model->meshes) EXPECT_FALSE(mesh.indices.empty());
    }
}
