// The room's furnishings, in metres with the floor at y = 0, placed where the camera tour looks:
// the -X wall between and beside its windows, the +X wall, both ends of the room and the floor
// under the table. Parts are grouped by material, one mesh each, so the furnishings add seven
// draws per pass; they come before the room's shell in the model so that the depth test spares
// the walls behind them.
#include "Furnishings.h"

#include "DecorAtlas.h"
#include "Materials.h"
#include "RoomShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;
const glm::vec2 kOakTile(1.0f);

// The parts being built, one per material.
struct Parts {
    MeshPart* oak;
    MeshPart* decor;
    MeshPart* brass;
    MeshPart* paint;
    MeshPart* clay;
    MeshPart* leaves;
};

// A point `out` metres in front of the wall.
glm::vec3 at(const Wall& w, float a, float b, float out) { return wallPoint(w, a, b, -out); }

unsigned faceFront(const Wall& w) {
    const unsigned back = faceAgainst(w);
    return (back == kFaceMinX || back == kFaceMinZ) ? back << 1 : back >> 1;
}
unsigned facesAlong(const Wall& w) {
    return std::fabs(w.along.x) > 0.5f ? (kFaceMinX | kFaceMaxX) : (kFaceMinZ | kFaceMaxZ);
}

// An axis box from a0..a1 along the wall, b0..b1 up, out0..out1 from the wall.
void wallBox(MeshPart& part, const Wall& w, float a0, float a1, float b0, float b1, float out0,
             float out1, unsigned faces, const glm::vec3& grain, glm::vec2 tile) {
    const glm::vec3 p = at(w, a0, b0, out0), q = at(w, a1, b1, out1);
    addAxisBox(part, glm::min(p, q), glm::max(p, q), faces, grain, tile);
}

// A rectangle seen from outside: lower left corner, its right and up directions and its size,
// with an atlas region laid over it.
void addFace(MeshPart& part, const glm::vec3& bottomLeft, const glm::vec3& right,
             const glm::vec3& up, glm::vec2 size, const AtlasRegion& region) {
    const glm::vec3 r = right * size.x, u = up * size.y;
    addFlatPolygon(part, {bottomLeft, bottomLeft + r, bottomLeft + r + u, bottomLeft + u},
                   glm::normalize(glm::cross(right, up)),
                   regionFrame(bottomLeft, right, up, size, region));
}

// The a at the viewer's left of the span a0..a1.
float leftEnd(const Wall& w, float a0, float a1) {
    return glm::dot(wallRight(w), w.along) > 0.0f ? a0 : a1;
}

SweepPath wallRect(const Wall& w, float a0, float a1, float b0, float b1) {
    SweepPath path;
    path.origin = w.origin;
    path.axisA = w.along;
    path.axisB = kUp;
    path.up = w.inward;
    path.points = {{a0, b0}, {a0, b1}, {a1, b1}, {a1, b0}};
    path.sharp.assign(4, true);
    path.closed = true;
    return path;
}

// A shelf's row of books as one face with the books painted on it: hundreds of separate small
// boxes cost the shadow and capture passes far more triangles than the row shows from the room.
void addBookRow(MeshPart& part, const Wall& w, float a0, float a1, float b0, float out, int row) {
    addFace(part, at(w, leftEnd(w, a0, a1), b0, out), wallRight(w), kUp,
            {std::fabs(a1 - a0), kBookRowHeight}, bookRowRegion(row));
}

void addBookcase(const Parts& p, WallId id, float a0, float a1, float height, float depth,
                 int shelves, int firstRow) {
    const Wall& w = kWalls[id];
    const unsigned noBack = kAllFaces & ~faceAgainst(w);
    const glm::vec3 along = w.along;
    constexpr float kBoard = 0.022f, kPlinth = 0.08f;
    wallBox(*p.oak, w, a0, a0 + kBoard, 0.0f, height - kBoard, 0.0f, depth, noBack & ~kFaceMaxY,
            kUp, kOakTile);
    wallBox(*p.oak, w, a1 - kBoard, a1, 0.0f, height - kBoard, 0.0f, depth, noBack & ~kFaceMaxY,
            kUp, kOakTile);
    wallBox(*p.oak, w, a0 - 0.015f, a1 + 0.015f, height - kBoard, height, 0.0f, depth + 0.015f,
            noBack, along, kOakTile);
    wallBox(*p.oak, w, a0 + kBoard, a1 - kBoard, 0.0f, kPlinth, 0.0f, depth - 0.01f, faceFront(w),
            along, kOakTile);
    const float gap = (height - kBoard - kPlinth) / shelves;
    for (int s = 0; s < shelves; ++s) {
        const float b = kPlinth + s * gap;
        wallBox(*p.oak, w, a0 + kBoard, a1 - kBoard, b, b + kBoard, 0.008f, depth - 0.005f,
                kFaceMinY | kFaceMaxY | faceFront(w), along, kOakTile);
        addBookRow(*p.decor, w, a0 + kBoard + 0.01f, a1 - kBoard - 0.01f, b + kBoard, depth - 0.12f,
                   firstRow + s);
    }
}

void addSideboard(const Parts& p, WallId id, float a0, float a1, float height, float depth,
                  int doors) {
    const Wall& w = kWalls[id];
    const unsigned noBack = kAllFaces & ~faceAgainst(w);
    constexpr float kPlinth = 0.1f, kTop = 0.03f, kDoor = 0.02f;
    wallBox(*p.oak, w, a0, a1, height - kTop, height, 0.0f, depth, noBack, w.along, kOakTile);
    wallBox(*p.oak, w, a0 + 0.01f, a1 - 0.01f, kPlinth, height - kTop, 0.0f, depth - 0.03f,
            facesAlong(w), kUp, kOakTile);
    wallBox(*p.oak, w, a0 + 0.05f, a1 - 0.05f, 0.0f, kPlinth, 0.0f, depth - 0.07f,
            faceFront(w) | facesAlong(w), w.along, kOakTile);
    const float width = (a1 - a0 - 0.02f) / doors;
    for (int d = 0; d < doors; ++d) {
        const float d0 = a0 + 0.01f + d * width + 0.003f, d1 = d0 + width - 0.006f;
        wallBox(*p.oak, w, d0, d1, kPlinth + 0.01f, height - kTop - 0.01f, depth - 0.03f,
                depth - 0.03f + kDoor, noBack, kUp, kOakTile);
        // Knob-less pulls: a brass bar near the door's inner edge.
        const float pull = d + 0.5f < 0.5f * doors ? d1 - 0.04f : d0 + 0.04f;
        wallBox(*p.brass, w, pull - 0.006f, pull + 0.006f, height - 0.22f, height - 0.1f,
                depth - 0.01f, depth + 0.012f, noBack, kUp, glm::vec2(0.05f));
    }
}

void addPainting(const Parts& p, WallId id, float a0, float a1, float b0, float b1,
                 const AtlasRegion& region) {
    const Wall& w = kWalls[id];
    constexpr float kMoulding = 0.055f, kCanvasOut = 0.012f;
    addSweep(*p.oak, wallRect(w, a0, a1, b0, b1),
             {{kMoulding, 0.0f, false},
              {kMoulding, 0.022f, false},
              {kMoulding - 0.015f, 0.036f, true},
              {0.0f, 0.036f, false},
              {0.0f, 0.0f, false}},
             glm::vec2(0.5f), false);
    const float inset = kMoulding - 0.004f;
    const float aLeft = leftEnd(w, a0 + inset, a1 - inset);
    addFace(*p.decor, at(w, aLeft, b0 + inset, kCanvasOut), wallRight(w), kUp,
            {a1 - a0 - 2.0f * inset, b1 - b0 - 2.0f * inset}, region);
}

// A box turned in the wall's plane: centre, half sizes along the turned axes and the wall normal.
void addTurnedBar(MeshPart& part, const glm::vec3& centre, const glm::vec3& axisX,
                  const glm::vec3& axisY, const glm::vec3& axisZ, glm::vec3 half) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = centre + axisX * ((i & 1) ? half.x : -half.x) +
                     axisY * ((i & 2) ? half.y : -half.y) + axisZ * ((i & 4) ? half.z : -half.z);
    }
    addBox(part, corners, kAllFaces, axisY, glm::vec2(0.05f));
}

void addClock(const Parts& p, WallId id, float a, float b, float radius) {
    const Wall& w = kWalls[id];
    constexpr int kSides = 20;
    constexpr float kDepth = 0.05f, kRim = 0.03f;
    SweepPath rim;
    rim.origin = w.origin;
    rim.axisA = w.along;
    rim.axisB = kUp;
    rim.up = w.inward;
    for (int i = 0; i < kSides; ++i) {
        const float angle = -kTwoPi * i / kSides;
        rim.points.emplace_back(a + radius * std::cos(angle), b + radius * std::sin(angle));
    }
    rim.sharp.assign(kSides, false);
    rim.closed = true;
    addSweep(*p.brass, rim,
             {{kRim, kDepth - 0.012f, false},
              {kRim, kDepth, true},
              {kRim * 0.5f, kDepth + 0.006f, true},
              {0.0f, kDepth, true},
              {0.0f, 0.0f, false}},
             glm::vec2(0.1f), false);
    const float face = radius - kRim + 0.002f;
    const glm::vec3 right = wallRight(w), centre = at(w, a, b, kDepth - 0.012f);
    std::vector<glm::vec3> disc;
    for (int i = 0; i < kSides; ++i) {
        const float angle = kTwoPi * i / kSides;
        disc.push_back(centre + face * (std::cos(angle) * right + std::sin(angle) * kUp));
    }
    addFlatPolygon(
        *p.decor, disc, w.inward,
        regionFrame(centre - face * (right + kUp), right, kUp, glm::vec2(2.0f * face), kClockFace));
    // Ten past ten: the hour hand short and broad, the minute hand long and thin.
    for (const glm::vec2& hand : {glm::vec2(-1.0f, 0.55f), glm::vec2(0.62f, 0.83f)}) {
        const float length = face * (hand.y > 0.7f ? 0.85f : 0.55f);
        const glm::vec3 dir = glm::normalize(hand.x * right + hand.y * kUp);
        const glm::vec3 across = glm::cross(w.inward, dir);
        addTurnedBar(*p.brass, centre + dir * (length * 0.4f) + w.inward * 0.006f, dir, across,
                     w.inward, {length * 0.5f, hand.y > 0.7f ? 0.004f : 0.007f, 0.002f});
    }
}

void addRadiator(const Parts& p, const Opening& o) {
    const Wall& w = kWalls[o.wall];
    const unsigned noBack = kAllFaces & ~faceAgainst(w);
    const float a0 = o.a0 + 0.08f, a1 = o.a1 - 0.08f, b0 = 0.14f, b1 = o.b0 - 0.16f;
    const int columns = static_cast<int>((a1 - a0) / 0.1f);
    const float pitch = (a1 - a0) / columns;
    // Columns show their fronts and tops; their sides face each other across narrow gaps.
    for (int c = 0; c < columns; ++c) {
        const float c0 = a0 + c * pitch + 0.015f, c1 = c0 + pitch - 0.03f;
        wallBox(*p.paint, w, c0, c1, b0, b1, 0.05f, 0.12f, faceFront(w) | kFaceMaxY, kUp,
                glm::vec2(0.5f));
    }
    for (float b : {b0 + 0.03f, b1 - 0.06f}) {
        wallBox(*p.paint, w, a0 - 0.01f, a1 + 0.01f, b, b + 0.03f, 0.07f, 0.1f, noBack, w.along,
                glm::vec2(0.5f));
    }
    // The supply pipe down to the floor at one end.
    wallBox(*p.brass, w, a0 + 0.01f, a0 + 0.03f, 0.0f, b0 + 0.03f, 0.075f, 0.095f,
            noBack & ~kFaceMinY & ~kFaceMaxY, kUp, glm::vec2(0.05f));
}

// A pleated curtain hanging from `top` to just above the floor, `width` wide from aLeft to the
// viewer's right.
void addCurtain(MeshPart& part, const Wall& w, float aLeft, float width, float top, uint32_t seed) {
    constexpr int kColumns = 12;
    constexpr float kPleats = 3.0f, kMeanOut = 0.17f, kDepth = 0.025f, kBottom = 0.03f;
    const glm::vec3 right = wallRight(w);
    const glm::vec3 bottomLeft = at(w, aLeft, kBottom, kMeanOut);
    const UvFrame frame =
        regionFrame(bottomLeft, right, kUp, {width, top - kBottom}, kCurtainCloth);
    const float phase = hashUnit(0, 0, seed) * kTwoPi;
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (int i = 0; i <= kColumns; ++i) {
        const float x = width * i / kColumns;
        const float wave = kTwoPi * kPleats * i / kColumns + phase;
        const float out = kDepth * std::sin(wave);
        const float slope = kDepth * std::cos(wave) * kTwoPi * kPleats / width;
        const glm::vec3 normal = glm::normalize(w.inward - slope * right);
        for (float b : {kBottom, top}) {
            const glm::vec3 pos = at(w, aLeft, b, kMeanOut + out) + right * x;
            addVertex(part, pos, normal, projectUv(frame, pos));
        }
    }
    for (int i = 0; i < kColumns; ++i) {
        const uint32_t v = first + 2 * i;
        addQuad(part, v, v + 2, v + 3, v + 1, w.inward);
    }
}

void addWindowDressing(const Parts& p, const Opening& o, uint32_t seed) {
    const Wall& w = kWalls[o.wall];
    const float rail = o.b1 + 0.24f, overhang = 0.27f, panel = 0.36f;
    wallBox(*p.brass, w, o.a0 - overhang - 0.04f, o.a1 + overhang + 0.04f, rail - 0.012f,
            rail + 0.012f, 0.16f, 0.184f, kAllFaces, w.along, glm::vec2(0.1f));
    for (float a : {o.a0 - overhang - 0.04f, o.a1 + overhang + 0.04f}) {
        wallBox(*p.brass, w, a - 0.01f, a + 0.01f, rail - 0.02f, rail + 0.02f, 0.0f, 0.16f,
                kAllFaces & ~faceAgainst(w), w.inward, glm::vec2(0.1f));
    }
    const float right = glm::dot(wallRight(w), w.along);  // +1 or -1
    const float leftPanel = right > 0.0f ? o.a0 - overhang : o.a1 + overhang;
    const float rightPanel = right > 0.0f ? o.a1 + overhang - panel : o.a0 - overhang + panel;
    addCurtain(*p.decor, w, leftPanel, panel, rail - 0.02f, seed);
    addCurtain(*p.decor, w, rightPanel, panel, rail - 0.02f, seed + 1u);
    addRadiator(p, o);
}

// A surface of revolution about the vertical through `centre`, from a profile of (radius,
// height) points; its normals point to the right of the profile's direction of travel. u grows
// with the angle from +x towards +z, v along the profile, which keeps the mirrored texture frame.
void addLathe(MeshPart& part, const glm::vec3& centre, const std::vector<glm::vec2>& profile,
              glm::vec2 tile) {
    constexpr int kSegments = 12;
    std::vector<glm::vec2> normals;  // (radial, up) per profile point, smooth
    std::vector<float> arc{0.0f};
    for (size_t j = 0; j < profile.size(); ++j) {
        glm::vec2 n(0.0f);
        if (j > 0) {
            const glm::vec2 d = profile[j] - profile[j - 1];
            n += glm::normalize(glm::vec2(d.y, -d.x));
            arc.push_back(arc.back() + glm::length(d));
        }
        if (j + 1 < profile.size()) {
            const glm::vec2 d = profile[j + 1] - profile[j];
            n += glm::normalize(glm::vec2(d.y, -d.x));
        }
        normals.push_back(glm::normalize(n));
    }
    const float repeats = std::max(1.0f, std::round(kTwoPi * profile[0].x / tile.x));
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    const uint32_t row = static_cast<uint32_t>(profile.size());
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = kTwoPi * i / kSegments;
        const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
        const float u = repeats * i / kSegments;
        for (size_t j = 0; j < profile.size(); ++j) {
            addVertex(part, centre + radial * profile[j].x + kUp * profile[j].y,
                      glm::normalize(radial * normals[j].x + kUp * normals[j].y),
                      {u, arc[j] / tile.y});
        }
    }
    for (int i = 0; i < kSegments; ++i) {
        for (uint32_t j = 0; j + 1 < row; ++j) {
            const uint32_t a = first + i * row + j;
            const glm::vec3 facing = part.normals[a] + part.normals[a + row + 1];
            addQuad(part, a, a + row, a + row + 1, a + 1, facing);
        }
    }
}

// A pot of long leaves: rings for the pot, then leaves fanned out by the golden angle.
void addPlant(const Parts& p, float x, float z, float scale, uint32_t seed) {
    const float r = 0.18f * scale, h = 0.34f * scale;
    const float soil = h - 0.04f;
    addLathe(*p.clay, glm::vec3(x, 0.0f, z),
             {{r * 0.72f, 0.0f},
              {r, h * 0.88f},
              {r * 1.08f, h},
              {r * 0.94f, h - 0.015f},
              {r * 0.9f, soil}},
             glm::vec2(0.3f));
    std::vector<glm::vec3> disc;
    for (int i = 0; i < 12; ++i) {
        const float angle = kTwoPi * i / 12;
        disc.emplace_back(x + r * 0.9f * std::cos(angle), soil, z + r * 0.9f * std::sin(angle));
    }
    addFlatPolygon(*p.clay, disc, kUp, uvFrame(kUp, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(0.3f)));
    constexpr int kLeaves = 16;
    for (int i = 0; i < kLeaves; ++i) {
        const float azimuth = 2.39996f * i + hashUnit(i, 0, seed);
        const float rise = (0.62f + 0.55f * hashUnit(i, 1, seed));
        const float length = (0.42f + 0.24f * hashUnit(i, 2, seed)) * scale;
        const glm::vec3 flat(std::cos(azimuth), 0.0f, std::sin(azimuth));
        const glm::vec3 dir = std::cos(rise) * flat + std::sin(rise) * kUp;
        const glm::vec3 side = glm::normalize(glm::cross(dir, kUp));
        glm::vec3 normal = glm::normalize(glm::cross(side, dir));
        if (normal.y < 0.0f) normal = -normal;
        const glm::vec3 base = glm::vec3(x, soil, z) + flat * (r * 0.3f);
        const glm::vec3 mid = base + dir * (length * 0.5f);
        // The tip droops below the straight line, more for flatter leaves.
        const glm::vec3 tip = base + dir * length - kUp * (length * 0.25f * std::cos(rise));
        const float halfWidth = 0.045f * scale;
        const glm::vec3 fold = -normal * (halfWidth * 0.3f);
        const glm::vec3 edges[2] = {mid + side * halfWidth + fold, mid - side * halfWidth + fold};
        for (float facing : {1.0f, -1.0f}) {
            const glm::vec3 n = normal * facing;
            // u grows towards the side s with s x n = the leaf's direction (mirrored frame).
            const float uAtPlusSide = glm::dot(glm::cross(side, n), dir) > 0.0f ? 1.0f : 0.0f;
            const uint32_t b = addVertex(*p.leaves, base, n, {0.5f, 0.0f});
            const uint32_t m = addVertex(*p.leaves, mid, n, {0.5f, 0.5f});
            const uint32_t t = addVertex(*p.leaves, tip, n, {0.5f, 1.0f});
            const uint32_t e0 = addVertex(*p.leaves, edges[0], n, {uAtPlusSide, 0.5f});
            const uint32_t e1 = addVertex(*p.leaves, edges[1], n, {1.0f - uAtPlusSide, 0.5f});
            for (uint32_t e : {e0, e1}) {
                addTriangle(*p.leaves, b, e, m, n);
                addTriangle(*p.leaves, m, e, t, n);
            }
        }
    }
}

}  // namespace

std::vector<Material> addFurnishings(ModelData& model, const std::string& folder, bool& ok) {
    // addPart may move earlier parts, so the parts are taken by index once all exist.
    const size_t first = model.parts.size();
    addPart(model, "furnishing_wood", "room_oak");
    addPart(model, "furnishing_decor", "room_decor");
    addPart(model, "furnishing_brass", "room_brass");
    addPart(model, "radiators", "room_trim");
    addPart(model, "plant_pots", "room_terracotta");
    addPart(model, "plant_leaves", "room_foliage");
    MeshPart& rugPart = addPart(model, "rug", "room_rug");
    const Parts p{&model.parts[first],     &model.parts[first + 1], &model.parts[first + 2],
                  &model.parts[first + 3], &model.parts[first + 4], &model.parts[first + 5]};

    const glm::vec2 rugSize = kRugMax - kRugMin;
    UvFrame rugFrame = uvFrame(kUp, glm::vec3(1.0f, 0.0f, 0.0f), rugSize);
    rugFrame.offset = -kRugMin / rugSize;
    addGridRect(rugPart, glm::vec3(kRugMin.x, 0.0f, kRugMin.y), glm::vec3(rugSize.x, 0.0f, 0.0f),
                glm::vec3(0.0f, 0.0f, rugSize.y), {}, {}, kUp, rugFrame);

    uint32_t seed = 2001u;
    for (const Opening& o : kOpenings) {
        if (!o.door) addWindowDressing(p, o, seed += 2u);
    }
    addBookcase(p, kWallMinZ, -3.45f, -1.85f, 2.2f, 0.34f, 5, 0);
    addBookcase(p, kWallMaxX, 4.6f, 6.3f, 2.2f, 0.34f, 5, 1);
    addSideboard(p, kWallMinX, -3.4f, -1.6f, 0.82f, 0.45f, 3);
    addSideboard(p, kWallMaxX, -2.1f, -0.3f, 0.82f, 0.45f, 3);
    addSideboard(p, kWallMinZ, 1.6f, 2.7f, 0.78f, 0.4f, 2);
    addSideboard(p, kWallMaxZ, -3.0f, -1.8f, 0.78f, 0.4f, 2);
    addPainting(p, kWallMinX, -3.0f, -2.0f, 1.25f, 2.0f, kHillsPainting);
    addPainting(p, kWallMinX, 0.92f, 1.48f, 1.25f, 2.0f, kColourFieldPainting);
    addPainting(p, kWallMinZ, -1.0f, -0.4f, 1.2f, 2.0f, kSunsetPainting);
    addPainting(p, kWallMaxX, -1.7f, -0.7f, 1.25f, 2.0f, kValleyPainting);
    addPainting(p, kWallMaxX, 3.0f, 3.8f, 1.2f, 2.0f, kCirclesPainting);
    addPainting(p, kWallMaxZ, -2.85f, -1.95f, 1.2f, 1.875f, kMeadowPainting);
    addPainting(p, kWallMaxX, -5.7f, -4.5f, 1.4f, 2.0f, kCoastPainting);
    addClock(p, kWallMinZ, 2.15f, 1.75f, 0.2f);
    addPlant(p, 3.05f, -6.05f, 1.0f, 2301u);
    addPlant(p, 2.4f, 6.55f, 1.0f, 2302u);

    return {
        writeMaterial(folder, "room_oak", oak(), 48.0f, ok),
        writeMaterial(folder, "room_decor", decorAtlas(), 24.0f, ok),
        writeMaterial(folder, "room_terracotta", terracotta(), 12.0f, ok),
        writeMaterial(folder, "room_foliage", foliage(), 24.0f, ok),
        writeMaterial(folder, "room_rug", rug(), 4.0f, ok),
    };
}
