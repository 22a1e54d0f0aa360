// Shared by the asset tests: the generated files, the scene's placements, and the placed
// triangles of every object read back through Assimp with the demo's import flags.
#pragma once

#include <assimp/scene.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

// aiProcess_Triangulate | aiProcess_FlipUVs | aiProcess_CalcTangentSpace, as the demo imports.
constexpr unsigned kDemoImportFlags = 0x800009;

struct Triangle {
    glm::vec3 a, b, c;
};

struct PlacedObject {
    const char* name;
    const char* file;  // under the runtime folder
    glm::vec3 position;
    float scale;
    float angleDegrees;  // about +Y
};

// The scene's objects as placed at start-up, the light cube left out (it follows the light).
const std::vector<PlacedObject>& placedObjects();
const PlacedObject& placedObject(const std::string& name);
glm::mat4 placementMatrix(const PlacedObject& object);

// Every triangle of the file, moved by the matrix; empty when the import fails.
std::vector<Triangle> readTriangles(const std::string& file, const glm::mat4& matrix);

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
