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

glm::vec3 apply(const glm::mat4& m, const glm::vec3& point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

// A one-triangle textured stand-in at every scene path, all sharing one image name.
void writeStandInScene() {
    for (const SceneObject& object : sceneObjects()) {
        const std::string file(object.file);
        const std::string folder = file.substr(0, file.find_last_of('/'));
        writeFile(file, "mtllib stand.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                        "usemtl stand\nf 1/1 2/2 3/3\n");
        writeFile(folder + "/stand.mtl", "newmtl stand\nmap_Kd stand.png\n");
        writePng(folder + "/stand.png", 1, 1, 3, {10, 20, 30});
    }
}

// The eight objects in start-up order.
ModelList everyObject(const Scene& scene) {
    ModelList models;
    for (const SceneObject& object : sceneObjects()) models.push_back(&(scene.*object.model));
    return models;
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
        if (c.rotated) {
            setPlacement(model, c.position, c.scale, c.angle, c.axis);
        } else {
            setPlacement(model, c.position, c.scale);
        }
        EXPECT_TRUE(vec3Near(apply(model.modelMatrix, c.local), c.world, 1e-5f));
        EXPECT_FLOAT_EQ(model.modelMatrix[3][3], 1.0f);
    }
}

TEST(Placement, LightCubeOriginLandsOnTheLightPosition) {
    const float lightZ[] = {-2.5f, 0.0f, 1.234f, 2.5f};
    for (float z : lightZ) {
        SCOPED_TRACE(z);
        Model lightCube;
        const glm::vec3 light(0.0f, -2.7f, z);
        setPlacement(lightCube, light, glm::vec3(0.1f));
        EXPECT_TRUE(vec3Near(apply(lightCube.modelMatrix, glm::vec3(0.0f)), light, 1e-5f));
        EXPECT_TRUE(vec3Near(apply(lightCube.modelMatrix, glm::vec3(1.0f, 0.0f, 0.0f)),
                             light + glm::vec3(0.1f, 0.0f, 0.0f), 1e-5f));
    }
}

TEST(Scene, ImportsEightObjectsWithTheChairsAsIndependentModels) {
    ASSERT_NE(testWindow(), nullptr);
    ScratchDir scratch;
    writeStandInScene();
    Scene scene;
    const std::string out = captureStdout([&] { importScene(scene); });

    EXPECT_EQ(out, "");
    const ModelList models = everyObject(scene);
    for (const Model* model : models) {
        ASSERT_EQ(model->meshes.size(), 1u);
        ASSERT_EQ(model->loadedTextures.size(), 1u);
    }
    EXPECT_EQ(models.size(), 8u);
    EXPECT_EQ(scene.room.directory, "./resources/room");
    EXPECT_EQ(scene.chair1.directory, scene.chair2.directory);
    EXPECT_NE(scene.chair1.meshes[0].vao, scene.chair2.meshes[0].vao);
    EXPECT_NE(scene.chair1.loadedTextures[0].id, scene.chair2.loadedTextures[0].id);
    EXPECT_NE(scene.chair1.loadedTextures[0].id, scene.table.loadedTextures[0].id)
        << "files of one folder sharing an image still load it per Model";
}

// Each placed object stands at its row's position, scaled and turned about +Y as the row says;
// the light cube keeps its all-zero matrix for the frame loop to set.
TEST(Scene, PlacementPutsEveryObjectWhereItsRowSays) {
    Scene scene;
    placeScene(scene);
    for (const SceneObject& object : sceneObjects()) {
        SCOPED_TRACE(object.name);
        const glm::mat4& matrix = (scene.*object.model).modelMatrix;
        if (!object.placed) {
            EXPECT_EQ(matrix, glm::mat4(0.0f));
            continue;
        }
        const float radians = glm::radians(object.angleDegrees);
        // +X of the object, scaled and turned about +Y: (cos a, 0, -sin a) * scale.
        const glm::vec3 turnedX =
            object.scale * glm::vec3(std::cos(radians), 0.0f, -std::sin(radians));
        EXPECT_TRUE(vec3Near(apply(matrix, glm::vec3(0.0f)), object.position, 1e-5f));
        EXPECT_TRUE(
            vec3Near(apply(matrix, glm::vec3(1.0f, 0.0f, 0.0f)), object.position + turnedX, 1e-5f));
        EXPECT_TRUE(vec3Near(apply(matrix, glm::vec3(0.0f, 1.0f, 0.0f)),
                             object.position + glm::vec3(0.0f, object.scale, 0.0f), 1e-5f));
    }
}

// Runs in the runtime folder, on the files the asset generator wrote there.
TEST(Scene, StartUpImportsAllEightGeneratedObjectsAndPrintsNothing) {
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
