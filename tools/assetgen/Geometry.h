// Triangle meshes under construction: parts that carry a material, and the builders every model
// uses (flat polygons, boxes, swept profiles, lofted tubes). Every face is wound counter-clockwise
// seen from the side its normal points to. Texture frames are mirrored (tangent x normal =
// the direction of growing v), so that after the import flips v the bitangent Assimp computes
// equals cross(normal, tangent) and both common ways of building the tangent frame agree.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct MeshPart {
    std::string name;
    std::string material;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::uvec3> triangles;
};

struct ModelData {
    std::vector<MeshPart> parts;
};

// Planar texture coordinates: u along tangent, v along tangent x normal, in tiles.
struct UvFrame {
    glm::vec3 tangent{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec2 tile{1.0f, 1.0f};  // world size of one texture repeat along u and v
    glm::vec2 offset{0.0f, 0.0f};
};

// The grain (u direction) follows tangentHint as far as it lies in the face.
UvFrame uvFrame(const glm::vec3& normal, const glm::vec3& tangentHint, glm::vec2 tile);
glm::vec2 projectUv(const UvFrame& frame, const glm::vec3& p);

MeshPart& addPart(ModelData& model, const std::string& name, const std::string& material);
uint32_t addVertex(MeshPart& part, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
// Winds a b c so that the triangle faces `facing`.
void addTriangle(MeshPart& part, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing);
// a b c d in loop order; split along the shorter diagonal.
void addQuad(MeshPart& part, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
             const glm::vec3& facing);

// A convex planar polygon with one normal (hard edges), fanned from its centroid.
void addFlatPolygon(MeshPart& part, const std::vector<glm::vec3>& loop, const glm::vec3& normal,
                    const UvFrame& frame);

// A flat rectangle origin + a*sideA + b*sideB for a,b in [0,1], split at the given fractions of
// each side so that it shares vertices with neighbours split the same way.
void addGridRect(MeshPart& part, const glm::vec3& origin, const glm::vec3& sideA,
                 const glm::vec3& sideB, const std::vector<float>& splitsA,
                 const std::vector<float>& splitsB, const glm::vec3& normal, const UvFrame& frame);

// Hexahedron faces, corner index = x + 2y + 4z (bits choose the max side per axis).
enum BoxFace : unsigned {
    kFaceMinX = 1,
    kFaceMaxX = 2,
    kFaceMinY = 4,
    kFaceMaxY = 8,
    kFaceMinZ = 16,
    kFaceMaxZ = 32,
    kAllFaces = 63
};
void addBox(MeshPart& part, const glm::vec3 (&corners)[8], unsigned faces, const glm::vec3& grain,
            glm::vec2 tile);
void addAxisBox(MeshPart& part, const glm::vec3& lo, const glm::vec3& hi, unsigned faces,
                const glm::vec3& grain, glm::vec2 tile);

// A profile swept along a path in the plane (origin, axisA, axisB). Offsets push the profile to
// the right of the direction of travel, heights along `up`.
struct SweepPath {
    glm::vec3 origin{0.0f};
    glm::vec3 axisA{1.0f, 0.0f, 0.0f};
    glm::vec3 axisB{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    std::vector<glm::vec2> points;
    std::vector<bool> sharp;  // per point: hard crease (split normals) or smooth
    bool closed = false;
};
struct ProfilePoint {
    float offset;
    float height;
    bool smooth;  // shares its normal between the two profile segments meeting here
};
void addSweep(MeshPart& part, const SweepPath& path, const std::vector<ProfilePoint>& profile,
              glm::vec2 tile, bool capEnds);
// The ring of a closed path pushed out by offset and lifted by height.
std::vector<glm::vec3> sweepRing(const SweepPath& path, float offset, float height);

// A smooth closed surface from rings of points; the first and last ring may be single points
// (poles). Normals come from the surface itself; u runs around, v along, in tiles.
void addLoftRings(MeshPart& part, const std::vector<std::vector<glm::vec3>>& rings, glm::vec2 tile);

// Moves every part: p -> p * scale + shift.
void transformModel(ModelData& model, float scale, const glm::vec3& shift);
