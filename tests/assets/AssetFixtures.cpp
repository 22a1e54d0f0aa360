// Placed scene geometry and the small geometric tests the asset suite shares.
#include "AssetFixtures.h"

#include "Model.h"

#include <assimp/Importer.hpp>

#include <algorithm>
#include <cmath>

// Keeps the entries of sceneObjects() whose placed flag is set, in the same order.
std::vector<SceneObject> placedObjects() {
    std::vector<SceneObject> placed;
    for (const SceneObject& object : sceneObjects()) {
        if (object.placed) placed.push_back(object);
    }
    return placed;
}

// Each call builds and places a whole Scene, then reads the model matrix through the member
// pointer the object holds, so the result is whatever placeScene sets for that member.
glm::mat4 placementMatrix(const SceneObject& object) {
    Scene scene;
    placeScene(scene);
    return (scene.*object.model).modelMatrix;
}

std::vector<Triangle> placedTriangles(const char* name) {
    const SceneObject& object = sceneObject(name);
    return readTriangles(object.file, placementMatrix(object));
}

// Reads the file with the demo's import flags and returns every triangle moved into the frame of
// matrix; if the import fails the list is simply empty.
std::vector<Triangle> readTriangles(const std::string& file, const glm::mat4& matrix) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file, kModelImportFlags);
    std::vector<Triangle> triangles;
    if (scene == nullptr) return triangles;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        auto at = [&](unsigned i) {
            const aiVector3D& v = mesh->mVertices[i];
            // A w of 1 lets the matrix's translation move the vertex as well as rotate and scale
            // it.
            return glm::vec3(matrix * glm::vec4(v.x, v.y, v.z, 1.0f));
        };
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Faces with other than three indices, such as points or lines, are skipped rather
            // than split.
            if (face.mNumIndices != 3) continue;
            triangles.push_back({at(face.mIndices[0]), at(face.mIndices[1]), at(face.mIndices[2])});
        }
    }
    return triangles;
}

Bounds boundsOf(const Triangle& t) {
    return {glm::min(t.a, glm::min(t.b, t.c)), glm::max(t.a, glm::max(t.b, t.c))};
}

// An empty list returns b as Bounds builds it by default; each triangle only widens it.
Bounds boundsOf(const std::vector<Triangle>& triangles) {
    Bounds b;
    for (const Triangle& t : triangles) {
        const Bounds tb = boundsOf(t);
        b.lo = glm::min(b.lo, tb.lo);
        b.hi = glm::max(b.hi, tb.hi);
    }
    return b;
}

// The boxes are apart only if some axis has a gap larger than margin. With a.hi.x = 1, b.lo.x =
// 1.05 and margin 0.1, 1.1 is not below 1.05, so x does not separate them.
bool overlaps(const Bounds& a, const Bounds& b, float margin) {
    for (int i = 0; i < 3; ++i) {
        if (a.hi[i] + margin < b.lo[i] || b.hi[i] + margin < a.lo[i]) return false;
    }
    return true;
}

namespace {

// Does segment p0-p1 pass through the inside of triangle t (Moller-Trumbore)?
bool segmentCrosses(const glm::vec3& p0, const glm::vec3& p1, const Triangle& t) {
    // u and v place the crossing inside the triangle and along places it on the segment; a segment
    // parallel to the plane gives det near zero and counts as no crossing.
    const glm::vec3 dir = p1 - p0;
    const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const glm::vec3 h = glm::cross(dir, e2);
    const float det = glm::dot(e1, h);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = p0 - t.a;
    const float u = glm::dot(s, h) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float along = glm::dot(e2, q) * inv;
    // The strict bounds leave out a crossing exactly at p0 or p1, so triangles that only touch at
    // an end do not count.
    return along > 0.0f && along < 1.0f;
}

}  // namespace

// Each edge of either triangle is tried against the other one; coplanar triangles make every det
// zero, so they report false.
bool trianglesIntersect(const Triangle& p, const Triangle& q) {
    const glm::vec3 pv[3] = {p.a, p.b, p.c}, qv[3] = {q.a, q.b, q.c};
    for (int i = 0; i < 3; ++i) {
        if (segmentCrosses(pv[i], pv[(i + 1) % 3], q) || segmentCrosses(qv[i], qv[(i + 1) % 3], p))
            return true;
    }
    return false;
}

// Closest point on a triangle (Ericson, Real-Time Collision Detection, 5.1.5).
float pointTriangleDistance(const glm::vec3& p, const Triangle& t) {
    const glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The checks go through the regions nearest vertex a, vertex b, edge ab, vertex c, edge ac and
    // edge bc in turn, returning at the first that holds.
    if (d1 <= 0.0f && d2 <= 0.0f) return glm::length(ap);
    const glm::vec3 bp = p - t.b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return glm::length(bp);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return glm::length(p - (t.a + ab * (d1 / (d1 - d3))));
    const glm::vec3 cp = p - t.c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return glm::length(cp);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return glm::length(p - (t.a + ac * (d2 / (d2 - d6))));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return glm::length(p - (t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    }
    // If no region test holds, p lies over the face, and vb and vc, scaled by the sum, weight ab
    // and ac to reach the nearest point.
    const float denom = 1.0f / (va + vb + vc);
    return glm::length(p - (t.a + ab * (vb * denom) + ac * (vc * denom)));
}
