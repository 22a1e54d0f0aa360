// The built-in camera tour, sampled every 0.05 s along its segments, stays inside the room, never
// enters a piece of furniture and keeps its 0.1 near plane clear of every triangle (the eye is
// 0.125 from the plane's corners).
#include "AssetFixtures.h"

#include "Camera.h"
#include "CameraPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <numeric>

namespace {

constexpr float kSampleStep = 0.05f;
constexpr float kNearPlaneReach = 0.125f;

std::vector<glm::vec3> tourSamples() {
    Camera tour;
    setBuiltInPath(tour);
    std::vector<glm::vec3> samples;
    const size_t n = tour.pathPositions.size();
    for (size_t k = 0; k < n; ++k) {
        const glm::vec3 from = tour.pathPositions[k], to = tour.pathPositions[(k + 1) % n];
        const float duration = tour.pathDurations[k];
        const int steps = static_cast<int>(std::lround(duration / kSampleStep));
        for (int i = 0; i < steps; ++i)
            samples.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    }
    return samples;
}

TEST(CameraTour, HasEighteenKeyframesSampledOverSixtyFiveSeconds) {
    EXPECT_EQ(tourSamples().size(), 1300u);
}

TEST(CameraTour, StaysInsideTheRoom) {
    for (const glm::vec3& p : tourSamples()) {
        EXPECT_GT(p.x, kRoomMinX + kNearPlaneReach);
        EXPECT_LT(p.x, kRoomMaxX - kNearPlaneReach);
        EXPECT_GT(p.z, kRoomMinZ + kNearPlaneReach);
        EXPECT_LT(p.z, kRoomMaxZ - kNearPlaneReach);
        EXPECT_GT(p.y, kFloorY + kNearPlaneReach);
        EXPECT_LT(p.y, kCeilingY - kNearPlaneReach);
    }
}

// The room's pieces: triangles joined by shared corners, one piece per book, box, frame or leaf.
std::vector<Bounds> roomPieces() {
    const std::vector<Triangle> triangles = placedTriangles("room");
    std::vector<size_t> parent(triangles.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::tuple<long, long, long>, size_t> corners;
    for (size_t i = 0; i < triangles.size(); ++i) {
        for (const glm::vec3& p : {triangles[i].a, triangles[i].b, triangles[i].c}) {
            const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                             std::lround(p.z * 1e4f));
            const auto found = corners.emplace(key, i);
            if (!found.second) parent[root(i)] = root(found.first->second);
        }
    }
    std::map<size_t, Bounds> pieces;
    for (size_t i = 0; i < triangles.size(); ++i) {
        Bounds& b = pieces[root(i)];
        const Bounds t = boundsOf(triangles[i]);
        b.lo = glm::min(b.lo, t.lo);
        b.hi = glm::max(b.hi, t.hi);
    }
    std::vector<Bounds> out;
    for (const auto& piece : pieces) out.push_back(piece.second);
    return out;
}

// Furniture, fittings and everything on the walls is smaller than 3 m every way; the shell's
// floor, walls, ceiling, cornice and skirting are not, and enclose the tour by design.
TEST(CameraTour, NeverEntersAPieceOfFurniture) {
    size_t furniture = 0;
    for (const Bounds& piece : roomPieces()) {
        const glm::vec3 size = piece.hi - piece.lo;
        if (size.x >= 3.0f || size.y >= 3.0f || size.z >= 3.0f) continue;
        ++furniture;
        for (const glm::vec3& eye : tourSamples()) {
            ASSERT_FALSE(glm::all(glm::greaterThan(eye, piece.lo)) &&
                         glm::all(glm::lessThan(eye, piece.hi)))
                << "eye at (" << eye.x << ", " << eye.y << ", " << eye.z << ") inside the piece ("
                << piece.lo.x << ", " << piece.lo.y << ", " << piece.lo.z << ") to (" << piece.hi.x
                << ", " << piece.hi.y << ", " << piece.hi.z << ")";
        }
    }
    EXPECT_GT(furniture, 200u);  // every row of books, leaf and board counts
}

TEST(CameraTour, NearPlaneNeverReachesGeometry) {
    struct Scenery {
        std::string name;
        std::vector<Triangle> triangles;
        std::vector<Bounds> bounds;
    };
    std::vector<Scenery> scene;
    for (const SceneObject& o : placedObjects()) {
        Scenery s{o.name, readTriangles(o.file, placementMatrix(o)), {}};
        ASSERT_FALSE(s.triangles.empty()) << o.name;
        for (const Triangle& t : s.triangles) s.bounds.push_back(boundsOf(t));
        scene.push_back(std::move(s));
    }
    const glm::vec3 reach(kNearPlaneReach);
    for (const glm::vec3& eye : tourSamples()) {
        const Bounds around{eye - reach, eye + reach};
        for (const Scenery& s : scene) {
            for (size_t i = 0; i < s.triangles.size(); ++i) {
                if (!overlaps(s.bounds[i], around, 0.0f)) continue;
                const float distance = pointTriangleDistance(eye, s.triangles[i]);
                ASSERT_GE(distance, kNearPlaneReach)
                    << "eye at (" << eye.x << ", " << eye.y << ", " << eye.z << ") near " << s.name;
            }
        }
    }
}

}  // namespace
