// The placed scene: every object stands on the floor, inside the room, clear of the others and
// of the room's walls and fittings, and the chairs face the table.
#include "AssetFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<Triangle> placed(const char* name) { return placedTriangles(name); }

// Every placed object but the room itself.
std::vector<const char*> furniture() {
    std::vector<const char*> names;
    for (const SceneObject& object : placedObjects()) {
        if (object.model != &Scene::room) names.push_back(object.name);
    }
    return names;
}

class EveryObject : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryObject, RestsOnTheFloorWithin5Millimetres) {
    const std::vector<Triangle> triangles = placed(GetParam());
    ASSERT_FALSE(triangles.empty());
    EXPECT_NEAR(boundsOf(triangles).lo.y, kFloorY, 0.005f);
}

TEST_P(EveryObject, StandsInsideTheRoom) {
    const Bounds b = boundsOf(placed(GetParam()));
    EXPECT_GE(b.lo.x, kRoomMinX);
    EXPECT_LE(b.hi.x, kRoomMaxX);
    EXPECT_GE(b.lo.z, kRoomMinZ);
    EXPECT_LE(b.hi.z, kRoomMaxZ);
    EXPECT_GE(b.lo.y, kFloorY - 0.005f);
    EXPECT_LE(b.hi.y, kCeilingY);
}

// The room's own faces, the floor left out: objects stand on it by design.
TEST_P(EveryObject, CrossesNoWallOrFittingOfTheRoom) {
    const std::vector<Triangle> object = placed(GetParam());
    const Bounds objectBounds = boundsOf(object);
    std::vector<Triangle> room;
    for (const Triangle& t : placed("room")) {
        const Bounds b = boundsOf(t);
        if (b.hi.y > kFloorY + 1e-4f && overlaps(b, objectBounds, 0.0f)) room.push_back(t);
    }
    for (const Triangle& o : object) {
        for (const Triangle& r : room) {
            ASSERT_FALSE(trianglesIntersect(o, r))
                << GetParam() << " crosses the room near (" << o.a.x << ", " << o.a.y << ", "
                << o.a.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlacedScene, EveryObject, ::testing::ValuesIn(furniture()),
                         [](const auto& test) { return std::string(test.param); });

// The capture's stand-in shares the man's place by design, so it is left out here.
TEST(PlacedScene, NoTwoObjectsInterpenetrate) {
    std::vector<const char*> objects;
    for (const char* name : furniture()) {
        if (sceneObject(name).model != &Scene::manForCubemap) objects.push_back(name);
    }
    std::vector<std::vector<Triangle>> geometry;
    for (const char* name : objects) geometry.push_back(placed(name));
    for (size_t i = 0; i < geometry.size(); ++i) {
        for (size_t j = i + 1; j < geometry.size(); ++j) {
            const Bounds bi = boundsOf(geometry[i]), bj = boundsOf(geometry[j]);
            if (!overlaps(bi, bj, 0.0f)) continue;
            std::vector<Triangle> near;
            for (const Triangle& t : geometry[j]) {
                if (overlaps(boundsOf(t), bi, 0.0f)) near.push_back(t);
            }
            for (const Triangle& p : geometry[i]) {
                if (!overlaps(boundsOf(p), bj, 0.0f)) continue;
                for (const Triangle& q : near) {
                    ASSERT_FALSE(trianglesIntersect(p, q)) << objects[i] << " and " << objects[j];
                }
            }
        }
    }
}

// Looking straight out of each chair's front, the line meets the table's footprint.
TEST(PlacedScene, ChairsFaceTheTable) {
    const Bounds table = boundsOf(placed("table"));
    for (const char* name : {"chair1", "chair2"}) {
        const SceneObject& chair = sceneObject(name);
        const glm::vec3 front =
            glm::vec3(placementMatrix(chair) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
        bool meets = false;
        for (float t = 0.0f; t < 3.0f && !meets; t += 0.01f) {
            const glm::vec3 p = chair.position + front * t;
            meets = p.x > table.lo.x && p.x < table.hi.x && p.z > table.lo.z && p.z < table.hi.z;
        }
        EXPECT_TRUE(meets) << name;
    }
}

// The capture's stand-in stands where the man does and covers the same shape.
TEST(PlacedScene, ManForCubemapCoversTheMan) {
    const Bounds full = boundsOf(placed("man")), low = boundsOf(placed("manForCubemap"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(full.lo[i], low.lo[i], 0.02f);
        EXPECT_NEAR(full.hi[i], low.hi[i], 0.02f);
    }
}

TEST(PlacedScene, FiguresHaveHumanHeights) {
    struct Case {
        const char* name;
        float minHeight, maxHeight;
    };
    for (const Case& c : {Case{"man", 1.65f, 1.9f}, Case{"nanosuit", 1.7f, 1.9f}}) {
        const Bounds b = boundsOf(placed(c.name));
        EXPECT_GE(b.hi.y - b.lo.y, c.minHeight) << c.name;
        EXPECT_LE(b.hi.y - b.lo.y, c.maxHeight) << c.name;
    }
}

}  // namespace
