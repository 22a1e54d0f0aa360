// The built-in camera tour, sampled every 0.05 s along its segments, stays inside the room and
// keeps its 0.1 near plane clear of every triangle (the eye is 0.125 from the plane's corners).
#include "AssetFixtures.h"

#include "Camera.h"
#include "CameraPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The interval between camera samples along each segment, in seconds of tour time.
constexpr float kSampleStep = 0.05f;
// The eye's distance to the near plane's corners, used as a keep-out radius around every sample.
constexpr float kNearPlaneReach = 0.125f;

std::vector<glm::vec3> tourSamples() {
    Camera tour;
    setBuiltInPath(tour);
    std::vector<glm::vec3> samples;
    const size_t n = tour.pathPositions.size();
    // The last keyframe's segment runs back to the first through the modulo, so the tour closes
    // into a loop.
    for (size_t k = 0; k < n; ++k) {
        const glm::vec3 from = tour.pathPositions[k], to = tour.pathPositions[(k + 1) % n];
        const float duration = tour.pathDurations[k];
        // For example, a 2.5 s segment gives 50 samples. The fraction i/steps runs from 0 up to
        // just below 1, so a segment's end is not repeated, since it is the next segment's start.
        // A duration under 0.025 s gives no samples.
        const int steps = static_cast<int>(std::lround(duration / kSampleStep));
        for (int i = 0; i < steps; ++i)
            samples.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    }
    return samples;
}

TEST(CameraTour, HasEighteenKeyframesSampledOverSixtyFiveSeconds) {
    // 1300 samples at 0.05 s each make 65 s of tour.
    EXPECT_EQ(tourSamples().size(), 1300u);
}

TEST(CameraTour, StaysInsideTheRoom) {
    for (const glm::vec3& p : tourSamples()) {
        // Each wall, the floor and the ceiling are moved inward by the reach, so the near plane
        // cannot poke through them.
        EXPECT_GT(p.x, kRoomMinX + kNearPlaneReach);
        EXPECT_LT(p.x, kRoomMaxX - kNearPlaneReach);
        EXPECT_GT(p.z, kRoomMinZ + kNearPlaneReach);
        EXPECT_LT(p.z, kRoomMaxZ - kNearPlaneReach);
        EXPECT_GT(p.y, kFloorY + kNearPlaneReach);
        EXPECT_LT(p.y, kCeilingY - kNearPlaneReach);
    }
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
        // Per-triangle bounds are computed once here, not again for every one of the many samples.
        for (const Triangle& t : s.triangles) s.bounds.push_back(boundsOf(t));
        scene.push_back(std::move(s));
    }
    const glm::vec3 reach(kNearPlaneReach);
    for (const glm::vec3& eye : tourSamples()) {
        const Bounds around{eye - reach, eye + reach};
        for (const Scenery& s : scene) {
            for (size_t i = 0; i < s.triangles.size(); ++i) {
                // The cube around the eye holds the whole reach sphere. So the cheap box test only
                // skips triangles that are certainly farther than the reach, and only the rest get
                // the exact distance.
                if (!overlaps(s.bounds[i], around, 0.0f)) continue;
                const float distance = pointTriangleDistance(eye, s.triangles[i]);
                ASSERT_GE(distance, kNearPlaneReach)
                    << "eye at (" << eye.x << ", " << eye.y << ", " << eye.z << ") near " << s.name;
            }
        }
    }
}

}  // namespace
