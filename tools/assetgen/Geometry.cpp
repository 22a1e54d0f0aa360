// Mesh builders shared by every model of the generator.
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Picks the world y axis unless n is within about 26 degrees of vertical, then x, so the cross
// product never collapses; for n = (0, 1, 0) the axis is x and the result is z.
glm::vec3 anyPerpendicular(const glm::vec3& n) {
    const glm::vec3 axis =
        std::fabs(n.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(glm::cross(axis, n));
}

// Turns fractional split points into a sorted list that always starts at 0 and ends at 1, dropping
// values outside [0, 1] and any within 1e-6 of the one kept before it: {0.5, 0.5, 1.2} gives {0,
// 0.5, 1}, and an empty list gives {0, 1}.
std::vector<float> withEnds(std::vector<float> splits) {
    splits.push_back(0.0f);
    splits.push_back(1.0f);
    std::sort(splits.begin(), splits.end());
    std::vector<float> out;
    for (float s : splits) {
        if (s < 0.0f || s > 1.0f) continue;
        if (out.empty() || s - out.back() > 1e-6f) out.push_back(s);
    }
    return out;
}

// A quarter turn clockwise in an x-right, y-up plane: heading (1, 0) gives (0, -1).
glm::vec2 rightOf(const glm::vec2& d) { return glm::vec2(d.y, -d.x); }

}  // namespace

// The hint loses its component along the normal; if almost nothing is left, because the hint is
// parallel to the normal, any perpendicular is used instead.
UvFrame uvFrame(const glm::vec3& normal, const glm::vec3& tangentHint, glm::vec2 tile) {
    const glm::vec3 n = glm::normalize(normal);
    glm::vec3 t = tangentHint - glm::dot(tangentHint, n) * n;
    t = glm::length(t) < 1e-4f ? anyPerpendicular(n) : glm::normalize(t);
    UvFrame frame;
    frame.tangent = t;
    // cross(tangent, up) points against the normal, so the frame is mirrored; for normal +y and
    // hint +x, tangent is +x and up is +z. offset is not set here.
    frame.up = glm::cross(t, n);
    frame.tile = tile;
    return frame;
}

// Example: tangent x, up z, tile (2, 2) and p = (3, 0, 1) give (1.5, 0.5) before the offset is
// added.
glm::vec2 projectUv(const UvFrame& frame, const glm::vec3& p) {
    return glm::vec2(glm::dot(p, frame.tangent) / frame.tile.x,
                     glm::dot(p, frame.up) / frame.tile.y) +
           frame.offset;
}

// push_back can reallocate the parts vector, so the returned reference, like any taken before,
// holds only until the next addPart.
MeshPart& addPart(ModelData& model, const std::string& name, const std::string& material) {
    model.parts.push_back(MeshPart{});
    model.parts.back().name = name;
    model.parts.back().material = material;
    return model.parts.back();
}

// The three arrays grow together, so the returned index names the same vertex in each.
uint32_t addVertex(MeshPart& part, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    part.positions.push_back(p);
    part.normals.push_back(glm::normalize(n));
    part.uvs.push_back(uv);
    return static_cast<uint32_t>(part.positions.size() - 1);
}

// Swaps b and c when the geometric normal opposes facing, so the triangle winds counter-clockwise
// seen from the facing side; a zero dot keeps the order given.
void addTriangle(MeshPart& part, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing) {
    const glm::vec3& pa = part.positions[a];
    const glm::vec3 n = glm::cross(part.positions[b] - pa, part.positions[c] - pa);
    if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
    part.triangles.emplace_back(a, b, c);
}

// Splits along the shorter diagonal, a–c on a tie, and gives both halves the same facing.
void addQuad(MeshPart& part, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
             const glm::vec3& facing) {
    const float ac = glm::length(part.positions[a] - part.positions[c]);
    const float bd = glm::length(part.positions[b] - part.positions[d]);
    if (ac <= bd) {
        addTriangle(part, a, b, c, facing);
        addTriangle(part, a, c, d, facing);
    } else {
        addTriangle(part, a, b, d, facing);
        addTriangle(part, b, c, d, facing);
    }
}

// Fans from the first point, which triangulates correctly only if every other point is visible
// from it, as in a convex loop; fewer than three points add vertices but no triangles. Vertices
// are never shared with earlier calls.
void addFlatPolygon(MeshPart& part, const std::vector<glm::vec3>& loop, const glm::vec3& normal,
                    const UvFrame& frame) {
    std::vector<uint32_t> ids;
    for (const glm::vec3& p : loop) ids.push_back(addVertex(part, p, normal, projectUv(frame, p)));
    for (size_t i = 1; i + 1 < ids.size(); ++i)
        addTriangle(part, ids[0], ids[i], ids[i + 1], normal);
}

// Vertices are laid row by row along sideB, each row along sideA; with no splits this is four
// vertices and one quad.
void addGridRect(MeshPart& part, const glm::vec3& origin, const glm::vec3& sideA,
                 const glm::vec3& sideB, const std::vector<float>& splitsA,
                 const std::vector<float>& splitsB, const glm::vec3& normal, const UvFrame& frame) {
    const std::vector<float> sa = withEnds(splitsA);
    const std::vector<float> sb = withEnds(splitsB);
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (float b : sb) {
        for (float a : sa) {
            const glm::vec3 p = origin + a * sideA + b * sideB;
            addVertex(part, p, normal, projectUv(frame, p));
        }
    }
    const uint32_t rowLength = static_cast<uint32_t>(sa.size());
    for (uint32_t j = 0; j + 1 < sb.size(); ++j) {
        for (uint32_t i = 0; i + 1 < sa.size(); ++i) {
            // Quad corners: this vertex, its neighbour along A, the one diagonally above and the
            // one above, rowLength further on.
            const uint32_t v = first + j * rowLength + i;
            addQuad(part, v, v + 1, v + rowLength + 1, v + rowLength, normal);
        }
    }
}

// Corner i sits on the high side of the first, second and third box axes when bit 0, 1 or 2 of i
// is set; loop f is the low then high face of each axis in turn, drawn only when bit f of faces is
// set.
void addBox(MeshPart& part, const glm::vec3 (&corners)[8], unsigned faces, const glm::vec3& grain,
            glm::vec2 tile) {
    static const int loops[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c * 0.125f;
    for (int f = 0; f < 6; ++f) {
        if ((faces & (1u << f)) == 0) continue;
        const glm::vec3& a = corners[loops[f][0]];
        const glm::vec3& b = corners[loops[f][1]];
        const glm::vec3& c = corners[loops[f][2]];
        const glm::vec3& d = corners[loops[f][3]];
        // The normal comes from the diagonals and is turned away from the box centre, so corner
        // order and turned boxes do not change which way faces point.
        glm::vec3 n = glm::normalize(glm::cross(c - a, d - b));
        if (glm::dot(n, (a + b + c + d) * 0.25f - centre) < 0.0f) n = -n;
        const UvFrame frame = uvFrame(n, grain, tile);
        addFlatPolygon(part, {a, b, c, d}, n, frame);
    }
}

// Fills the eight corners in the bit order addBox expects.
void addAxisBox(MeshPart& part, const glm::vec3& lo, const glm::vec3& hi, unsigned faces,
                const glm::vec3& grain, glm::vec2 tile) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = glm::vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    }
    addBox(part, corners, faces, grain, tile);
}

namespace {

// Per-path-point and per-segment directions in the path's own 2D plane, computed once per sweep.
struct SweepFrame {
    std::vector<glm::vec2> segmentRight;  // per segment
    std::vector<glm::vec2> mitre;         // per point
    std::vector<glm::vec2> smoothRight;   // per point
    std::vector<float> arcLength;         // per point
    size_t segments = 0;
};

SweepFrame sweepFrame(const SweepPath& path) {
    SweepFrame f;
    const size_t n = path.points.size();
    // A closed path has a segment from the last point back to the first; an open one has one
    // fewer.
    f.segments = path.closed ? n : n - 1;
    for (size_t k = 0; k < f.segments; ++k) {
        const glm::vec2 d = glm::normalize(path.points[(k + 1) % n] - path.points[k]);
        f.segmentRight.push_back(rightOf(d));
    }
    float length = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const bool hasIn = path.closed || i > 0;
        const bool hasOut = path.closed || i + 1 < n;
        // At the ends of an open path the only neighbouring segment stands in for the missing one,
        // so the mitre there is that segment's own right.
        const glm::vec2 rIn =
            hasIn ? f.segmentRight[(i + f.segments - 1) % f.segments] : f.segmentRight[0];
        const glm::vec2 rOut = hasOut ? f.segmentRight[i % f.segments] : rIn;
        // Scaled so its dot with either neighbour's right is 1, which keeps an offset at that
        // distance from both segment lines: a 90-degree corner gives rIn + rOut, length about
        // 1.414, and a straight run gives the right itself.
        f.mitre.push_back((rIn + rOut) / (1.0f + glm::dot(rIn, rOut)));
        f.smoothRight.push_back(glm::normalize(rIn + rOut));
        // Running length through the points only; the closing segment of a closed path is added in
        // addSweep.
        if (i > 0) length += glm::length(path.points[i] - path.points[i - 1]);
        f.arcLength.push_back(length);
    }
    return f;
}

// A direction only: the path origin is not added.
glm::vec3 toWorld(const SweepPath& path, const glm::vec2& v) {
    return v.x * path.axisA + v.y * path.axisB;
}

// The offset runs along the mitre within the path plane, the height along path.up.
glm::vec3 sweepPoint(const SweepPath& path, const SweepFrame& f, size_t i, float offset,
                     float height) {
    return path.origin + toWorld(path, path.points[i] + offset * f.mitre[i]) + height * path.up;
}

// Unit normal of each profile point for the segment on either side: (along right, along up).
glm::vec2 profileSegmentNormal(const std::vector<ProfilePoint>& profile, size_t j) {
    const float dOff = profile[j + 1].offset - profile[j].offset;
    const float dH = profile[j + 1].height - profile[j].height;
    return glm::normalize(glm::vec2(dH, -dOff));
}

// A smooth profile point averages the normals of the two segments meeting there; a sharp point, or
// either end of the profile, keeps this segment's normal, which leaves a crease because each
// segment emits its own vertices.
glm::vec2 profileNormalAt(const std::vector<ProfilePoint>& profile, size_t segment, size_t point) {
    const glm::vec2 own = profileSegmentNormal(profile, segment);
    if (!profile[point].smooth) return own;
    if (point == segment && point > 0)
        return glm::normalize(own + profileSegmentNormal(profile, point - 1));
    if (point == segment + 1 && point + 1 < profile.size())
        return glm::normalize(own + profileSegmentNormal(profile, point));
    return own;
}

}  // namespace

// One point per path point, with no repeated first point for closed paths.
std::vector<glm::vec3> sweepRing(const SweepPath& path, float offset, float height) {
    const SweepFrame f = sweepFrame(path);
    std::vector<glm::vec3> ring;
    for (size_t i = 0; i < path.points.size(); ++i)
        ring.push_back(sweepPoint(path, f, i, offset, height));
    return ring;
}

// Every path segment times profile segment emits four fresh vertices and one quad; the profile's
// offset goes to the right of the path and its height along path.up.
void addSweep(MeshPart& part, const SweepPath& path, const std::vector<ProfilePoint>& profile,
              glm::vec2 tile, bool capEnds) {
    const SweepFrame f = sweepFrame(path);
    const size_t n = path.points.size();
    std::vector<float> profileLength{0.0f};
    for (size_t j = 1; j < profile.size(); ++j) {
        profileLength.push_back(profileLength.back() +
                                glm::length(glm::vec2(profile[j].offset - profile[j - 1].offset,
                                                      profile[j].height - profile[j - 1].height)));
    }
    // Mirror u when needed so that tangent x normal points along growing v.
    const glm::vec3 right0 = glm::normalize(toWorld(path, f.segmentRight[0]));
    const glm::vec3 along0 = glm::normalize(toWorld(path, path.points[1 % n] - path.points[0]));
    const glm::vec2 pn0 = profileSegmentNormal(profile, 0);
    const glm::vec3 normal0 = pn0.x * right0 + pn0.y * path.up;
    const glm::vec3 profileDir0 = glm::normalize((profile[1].offset - profile[0].offset) * right0 +
                                                 (profile[1].height - profile[0].height) * path.up);
    // +1 or -1, following the rule that tangent cross normal points along growing v.
    const float uSign = glm::dot(glm::cross(along0, normal0), profileDir0) >= 0.0f ? 1.0f : -1.0f;

    for (size_t k = 0; k < f.segments; ++k) {
        // The closing segment of a closed path wraps its end back to point 0.
        const size_t ends[2] = {k, (k + 1) % n};
        const float arc[2] = {
            f.arcLength[k],
            k + 1 < n ? f.arcLength[k + 1]
                      : f.arcLength[n - 1] + glm::length(path.points[0] - path.points[n - 1])};
        for (size_t j = 0; j + 1 < profile.size(); ++j) {
            uint32_t ids[4];
            int slot = 0;
            glm::vec3 facing(0.0f);
            for (int e = 0; e < 2; ++e) {
                const size_t i = ends[e];
                // A sharp path point uses this segment's own right, giving flat sides; a smooth
                // one uses the averaged right.
                const glm::vec2 right2 = path.sharp[i] ? f.segmentRight[k] : f.smoothRight[i];
                const glm::vec3 right = glm::normalize(toWorld(path, right2));
                for (size_t jj = j; jj <= j + 1; ++jj) {
                    const glm::vec2 pn = profileNormalAt(profile, j, jj);
                    const glm::vec3 normal = pn.x * right + pn.y * path.up;
                    const glm::vec3 p =
                        sweepPoint(path, f, i, profile[jj].offset, profile[jj].height);
                    const glm::vec2 uv(uSign * arc[e] / tile.x, profileLength[jj] / tile.y);
                    ids[slot++] = addVertex(part, p, normal, uv);
                    facing += normal;
                }
            }
            // ids: (start, j) (start, j+1) (end, j) (end, j+1)
            addQuad(part, ids[0], ids[2], ids[3], ids[1], facing);
        }
    }
    // Only an open path has ends to cap.
    if (!capEnds || path.closed) return;
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : n - 1;
        // The last segment's direction at either end, negated at the start, points each cap
        // outward.
        const glm::vec3 along = glm::normalize(
            toWorld(path, path.points[end == 0 ? 1 : n - 1] - path.points[end == 0 ? 0 : n - 2]));
        const glm::vec3 normal = end == 0 ? -along : along;
        std::vector<glm::vec3> loop;
        for (const ProfilePoint& pp : profile)
            loop.push_back(sweepPoint(path, f, i, pp.offset, pp.height));
        addFlatPolygon(part, loop, normal, uvFrame(normal, path.up, tile));
    }
}

// Builds a surface through rings of points; a ring of one point is a pole. segments is the largest
// ring size, and full rings are indexed modulo it.
void addLoftRings(MeshPart& part, const std::vector<std::vector<glm::vec3>>& rings,
                  glm::vec2 tile) {
    size_t segments = 0;
    for (const auto& ring : rings) segments = std::max(segments, ring.size());
    const size_t count = rings.size();
    // Logical vertices: poles are one vertex, full rings `segments` vertices.
    std::vector<size_t> ringStart;
    std::vector<glm::vec3> logical;
    for (const auto& ring : rings) {
        ringStart.push_back(logical.size());
        logical.insert(logical.end(), ring.begin(), ring.end());
    }
    auto id = [&](size_t i, size_t j) {
        return ringStart[i] + (rings[i].size() == 1 ? 0 : j % segments);
    };
    std::vector<glm::uvec3> faces;
    for (size_t i = 0; i + 1 < count; ++i) {
        for (size_t j = 0; j < segments; ++j) {
            const size_t a = id(i, j), b = id(i, j + 1), c = id(i + 1, j + 1), d = id(i + 1, j);
            // A triangle touching a pole on this ring would be degenerate, so it is skipped; the
            // same on the next ring below.
            if (rings[i].size() > 1) faces.emplace_back(a, b, c);
            if (rings[i + 1].size() > 1) faces.emplace_back(a, c, d);
        }
    }
    // The sum of triple products is six times the enclosed signed volume when the surface is
    // closed; a negative sign means the triangles wind inward, and every normal and triangle is
    // then flipped.
    double volume = 0.0;
    for (const glm::uvec3& t : faces) {
        volume += glm::dot(logical[t.x], glm::cross(logical[t.y], logical[t.z]));
    }
    const bool flip = volume < 0.0;
    // Unnormalised cross products weight each face's share by its area; addVertex normalises
    // later.
    std::vector<glm::vec3> normals(logical.size(), glm::vec3(0.0f));
    for (const glm::uvec3& t : faces) {
        glm::vec3 n = glm::cross(logical[t.y] - logical[t.x], logical[t.z] - logical[t.x]);
        if (flip) n = -n;
        normals[t.x] += n;
        normals[t.y] += n;
        normals[t.z] += n;
    }
    // v follows the distance between ring centres; u makes a whole number of repeats around.
    std::vector<float> vAlong{0.0f};
    float perimeter = 0.0f;
    glm::vec3 previousCentre(0.0f);
    for (size_t i = 0; i < count; ++i) {
        glm::vec3 centre(0.0f);
        for (const glm::vec3& p : rings[i]) centre += p / static_cast<float>(rings[i].size());
        if (i > 0) vAlong.push_back(vAlong.back() + glm::length(centre - previousCentre) / tile.y);
        previousCentre = centre;
        if (rings[i].size() > 1) {
            float ringLength = 0.0f;
            for (size_t j = 0; j < segments; ++j)
                ringLength += glm::length(rings[i][(j + 1) % segments] - rings[i][j]);
            perimeter = std::max(perimeter, ringLength);
        }
    }
    // Rounded so the texture meets itself at the seam: a perimeter of 1.3 with tile.x 0.5 gives
    // 2.6, rounded to 3.
    const float uRepeats = std::max(1.0f, std::round(perimeter / tile.x));
    // Handedness from a ring near the middle.
    size_t mid = count / 2;
    while (rings[mid].size() == 1) mid = mid > 0 ? mid - 1 : mid + 1;
    const size_t nextRing = mid + 1 < count ? mid + 1 : mid - 1;
    const glm::vec3 alongU = logical[id(mid, 1)] - logical[id(mid, 0)];
    const glm::vec3 alongV =
        (logical[id(nextRing, 0)] - logical[id(mid, 0)]) * (nextRing > mid ? 1.0f : -1.0f);
    // Runs u against the ring order when needed so tangent cross normal points along growing v,
    // the rule addSweep also keeps.
    const bool mirrorU = glm::dot(glm::cross(alongU, normals[id(mid, 0)]), alongV) < 0.0f;
    auto u = [&](float column) {
        const float t = column / static_cast<float>(segments);
        return (mirrorU ? 1.0f - t : t) * uRepeats;
    };
    // Emitted vertices: full rings get a seam column, poles one vertex per segment.
    std::vector<std::vector<uint32_t>> emitted(count);
    for (size_t i = 0; i < count; ++i) {
        if (rings[i].size() == 1) {
            // Each pole vertex takes the u of its segment's middle, so each fan triangle there has
            // its own u.
            for (size_t j = 0; j < segments; ++j) {
                emitted[i].push_back(
                    addVertex(part, logical[id(i, 0)], normals[id(i, 0)],
                              glm::vec2(u(static_cast<float>(j) + 0.5f), vAlong[i])));
            }
        } else {
            for (size_t j = 0; j <= segments; ++j) {
                emitted[i].push_back(addVertex(part, logical[id(i, j)], normals[id(i, j)],
                                               glm::vec2(u(static_cast<float>(j)), vAlong[i])));
            }
        }
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        for (size_t j = 0; j < segments; ++j) {
            const bool poleHere = rings[i].size() == 1, poleNext = rings[i + 1].size() == 1;
            // At a pole b equals a, but that triangle is not emitted.
            const uint32_t a = emitted[i][j], b = poleHere ? a : emitted[i][j + 1];
            const uint32_t d = emitted[i + 1][j], c = poleNext ? d : emitted[i + 1][j + 1];
            if (!poleHere)
                part.triangles.push_back(flip ? glm::uvec3(a, c, b) : glm::uvec3(a, b, c));
            if (!poleNext)
                part.triangles.push_back(flip ? glm::uvec3(a, d, c) : glm::uvec3(a, c, d));
        }
    }
}

// Scales about the origin, then shifts; normals and uvs are left unchanged.
void transformModel(ModelData& model, float scale, const glm::vec3& shift) {
    for (MeshPart& part : model.parts) {
        for (glm::vec3& p : part.positions) p = p * scale + shift;
    }
}
