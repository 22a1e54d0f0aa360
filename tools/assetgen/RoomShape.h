// The room's shell in metres with the floor at y = 0: its walls, their openings, and the points
// on a wall that the shell and the furnishings are both built from.
#pragma once

#include "Geometry.h"

#include <glm/glm.hpp>

#include <cstddef>

inline constexpr float kMinX = -3.6f, kMaxX = 3.6f, kMinZ = -6.6f, kMaxZ = 7.1f;
inline constexpr float kCeiling = 3.1f;
inline constexpr float kWallThickness = 0.25f;
inline constexpr float kCasingWidth = 0.07f;
inline const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// A wall seen from the room: points are origin + a * along + b * up; inward faces the room.
struct Wall {
    glm::vec3 origin;
    glm::vec3 along;
    glm::vec3 inward;
    float a0, a1;
};

inline const Wall kWalls[4] = {
    {{kMinX, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, kMinZ, kMaxZ},   // -X
    {{kMaxX, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, kMinZ, kMaxZ},  // +X
    {{0.0f, 0.0f, kMinZ}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kMinX, kMaxX},   // -Z
    {{0.0f, 0.0f, kMaxZ}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, kMinX, kMaxX},  // +Z
};
enum WallId { kWallMinX, kWallMaxX, kWallMinZ, kWallMaxZ };

struct Opening {
    WallId wall;
    float a0, a1, b0, b1;
    bool door;
};

inline const Opening kOpenings[] = {
    {kWallMinX, -5.9f, -4.6f, 0.85f, 2.45f, false}, {kWallMinX, -0.9f, 0.5f, 0.85f, 2.45f, false},
    {kWallMinX, 1.9f, 3.3f, 0.85f, 2.45f, false},   {kWallMaxX, 0.8f, 2.2f, 0.85f, 2.45f, false},
    {kWallMaxZ, -1.2f, 1.2f, 0.7f, 2.5f, false},    {kWallMinZ, 0.3f, 1.22f, 0.0f, 2.05f, true},
};
inline constexpr size_t kDoorIndex = 5;

// depth > 0 goes into the wall, depth < 0 stands out into the room.
inline glm::vec3 wallPoint(const Wall& w, float a, float b, float depth = 0.0f) {
    return w.origin + a * w.along + b * kUp - depth * w.inward;
}

// Seen from the room, the direction along the wall to the viewer's right.
inline glm::vec3 wallRight(const Wall& w) { return glm::cross(kUp, w.inward); }

// The face of an axis box that lies against the wall.
inline unsigned faceAgainst(const Wall& w) {
    if (w.inward.x > 0.5f) return kFaceMinX;
    if (w.inward.x < -0.5f) return kFaceMaxX;
    return w.inward.z > 0.5f ? kFaceMinZ : kFaceMaxZ;
}
