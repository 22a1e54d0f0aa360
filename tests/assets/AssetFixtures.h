// Shared by the asset tests: the placed triangles of every scene object, read back through
// Assimp with the demo's import flags from the files the demo imports, where the demo's
// placement puts them.
#pragma once

#include "Scene.h"

#include <assimp/scene.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct Triangle {
    glm::vec3 a, b, c;
};

// The scene's objects that start-up places, the light cube left out (it follows the light).
std::vector<SceneObject> placedObjects();
// The matrix the demo's placement gives the object.
glm::mat4 placementMatrix(const SceneObject& object);

// Every triangle of the file, moved by the matrix; empty when the import fails.
std::vector<Triangle> readTriangles(const std::string& file, const glm::mat4& matrix);
// Every triangle of the named scene object, where the demo places it.
std::vector<Triangle> placedTriangles(const char* name);

struct Bounds {
    glm::vec3 lo{1e30f};
    glm::vec3 hi{-1e30f};
};
Bounds boundsOf(const std::vector<Triangle>& triangles);
Bounds boundsOf(const Triangle& triangle);
bool overlaps(const Bounds& a, const Bounds& b, float margin);

bool trianglesIntersect(const Triangle& p, const Triangle& q);
float pointTriangleDistance(const glm::vec3& p, const Triangle& t);

// The room's inner box in world units: walls at x = +/-3.6, z = -6.6 and 7.1, floor -5,
// ceiling -1.9.
constexpr float kRoomMinX = -3.6f, kRoomMaxX = 3.6f, kRoomMinZ = -6.6f, kRoomMaxZ = 7.1f;
constexpr float kFloorY = -5.0f, kCeilingY = -1.9f;
