// The room's shell and fittings, in metres with the floor at y = 0: plank floor, papered walls,
// plastered ceiling and window reveals, a cove cornice, skirting, a panelled door in the -Z wall
// and five casement windows (three in the -X wall, one each in the +X and +Z walls) that are real
// holes, so the sky shows through. Every wall, floor and ceiling is split on one shared set of
// lines, so that no edge ends in the middle of another (no T-junctions, no sparkling cracks along
// the seams).
#include "Furnishings.h"
#include "Materials.h"
#include "Models.h"
#include "RoomShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDoorRecess = 0.05f;  // leaf face behind the wall face

// The two faces of an axis box across the direction d.
unsigned facesAcross(const glm::vec3& d) {
    if (std::fabs(d.x) > 0.5f) return kFaceMinX | kFaceMaxX;
    if (std::fabs(d.y) > 0.5f) return kFaceMinY | kFaceMaxY;
    return kFaceMinZ | kFaceMaxZ;
}

bool runsAlongZ(WallId id) { return id == kWallMinX || id == kWallMaxX; }

// The shared split lines: along z for the X walls, along x for the Z walls, heights for all.
struct Splits {
    std::vector<float> xs, zs, ys;
};

Splits sharedSplits() {
    Splits s;
    for (const Opening& o : kOpenings) {
        std::vector<float>& along = runsAlongZ(o.wall) ? s.zs : s.xs;
        along.push_back(o.a0);
        along.push_back(o.a1);
        s.ys.push_back(o.b0);
        s.ys.push_back(o.b1);
    }
    // The rug's edges, where the floor leaves its hole.
    s.xs.push_back(kRugMin.x);
    s.xs.push_back(kRugMax.x);
    s.zs.push_back(kRugMin.y);
    s.zs.push_back(kRugMax.y);
    for (std::vector<float>* v : {&s.xs, &s.zs, &s.ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    return s;
}

// Fractions of [lo, hi] at which the given lines cross it.
std::vector<float> fractions(const std::vector<float>& lines, float lo, float hi) {
    std::vector<float> out;
    for (float v : lines) {
        if (v > lo + 1e-4f && v < hi - 1e-4f) out.push_back((v - lo) / (hi - lo));
    }
    return out;
}

std::vector<float> withBounds(const std::vector<float>& lines, float lo, float hi) {
    std::vector<float> out{lo};
    for (float v : lines) {
        if (v > lo + 1e-4f && v < hi - 1e-4f) out.push_back(v);
    }
    out.push_back(hi);
    return out;
}

void addWall(MeshPart& part, WallId id, const Splits& splits) {
    const Wall& w = kWalls[id];
    const std::vector<float> as = withBounds(runsAlongZ(id) ? splits.zs : splits.xs, w.a0, w.a1);
    const std::vector<float> bs = withBounds(splits.ys, 0.0f, kCeiling);
    const UvFrame frame = uvFrame(w.inward, w.along, glm::vec2(1.0f));
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (float b : bs) {
        for (float a : as) {
            const glm::vec3 p = wallPoint(w, a, b);
            addVertex(part, p, w.inward, projectUv(frame, p));
        }
    }
    const uint32_t row = static_cast<uint32_t>(as.size());
    for (uint32_t j = 0; j + 1 < bs.size(); ++j) {
        for (uint32_t i = 0; i + 1 < as.size(); ++i) {
            const float ca = 0.5f * (as[i] + as[i + 1]), cb = 0.5f * (bs[j] + bs[j + 1]);
            bool inHole = false;
            for (const Opening& o : kOpenings) {
                inHole =
                    inHole || (o.wall == id && ca > o.a0 && ca < o.a1 && cb > o.b0 && cb < o.b1);
            }
            if (inHole) continue;
            const uint32_t v = first + j * row + i;
            addQuad(part, v, v + 1, v + row + 1, v + row, w.inward);
        }
    }
}

// The floor on the shared lines, without the cells the rug covers.
void addFloor(MeshPart& part, const Splits& splits, const UvFrame& frame) {
    const std::vector<float> xs = withBounds(splits.xs, kMinX, kMaxX);
    const std::vector<float> zs = withBounds(splits.zs, kMinZ, kMaxZ);
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (float z : zs) {
        for (float x : xs) {
            const glm::vec3 p(x, 0.0f, z);
            addVertex(part, p, kUp, projectUv(frame, p));
        }
    }
    const uint32_t row = static_cast<uint32_t>(xs.size());
    for (uint32_t j = 0; j + 1 < zs.size(); ++j) {
        for (uint32_t i = 0; i + 1 < xs.size(); ++i) {
            const float cx = 0.5f * (xs[i] + xs[i + 1]), cz = 0.5f * (zs[j] + zs[j + 1]);
            if (cx > kRugMin.x && cx < kRugMax.x && cz > kRugMin.y && cz < kRugMax.y) continue;
            const uint32_t v = first + j * row + i;
            addQuad(part, v, v + 1, v + row + 1, v + row, kUp);
        }
    }
}

// The four faces lining a hole through the wall, split where the wall's lines meet them.
void addReveal(MeshPart& part, const Opening& o, const Splits& splits, float depth) {
    const Wall& w = kWalls[o.wall];
    const std::vector<float>& alongLines = runsAlongZ(o.wall) ? splits.zs : splits.xs;
    const glm::vec3 back = -depth * w.inward;
    const glm::vec2 tile(1.0f);
    // Sill and head: normal up / down; jambs: normal along +/- the wall.
    if (!o.door) {
        const glm::vec3 sill = wallPoint(w, o.a0, o.b0);
        addGridRect(part, sill, (o.a1 - o.a0) * w.along, back, fractions(alongLines, o.a0, o.a1),
                    {}, kUp, uvFrame(kUp, w.along, tile));
    }
    const glm::vec3 head = wallPoint(w, o.a0, o.b1);
    addGridRect(part, head, (o.a1 - o.a0) * w.along, back, fractions(alongLines, o.a0, o.a1), {},
                -kUp, uvFrame(-kUp, w.along, tile));
    for (int side = 0; side < 2; ++side) {
        const float a = side == 0 ? o.a0 : o.a1;
        const glm::vec3 normal = side == 0 ? w.along : -w.along;
        addGridRect(part, wallPoint(w, a, o.b0), (o.b1 - o.b0) * kUp, back,
                    fractions(splits.ys, o.b0, o.b1), {}, normal, uvFrame(normal, kUp, tile));
    }
}

SweepPath wallPath(const Wall& w, float depth, std::vector<glm::vec2> points, bool closed) {
    SweepPath path;
    path.origin = w.origin - depth * w.inward;
    path.axisA = w.along;
    path.axisB = kUp;
    path.up = w.inward;
    path.points = std::move(points);
    path.sharp.assign(path.points.size(), true);
    path.closed = closed;
    return path;
}

// Casing with a bevelled front edge, 7 cm wide and 2 cm proud of the wall.
const std::vector<ProfilePoint> kCasingProfile = {
    {kCasingWidth, 0.0f, false}, {kCasingWidth, 0.010f, false}, {0.060f, 0.020f, false},
    {0.006f, 0.021f, false},     {0.0f, 0.015f, false},         {0.0f, 0.0f, false}};

void addWindow(MeshPart& trim, const Opening& o) {
    const Wall& w = kWalls[o.wall];
    const glm::vec2 tile(0.5f);
    // Casing on three sides, standing on the sill board.
    addSweep(trim,
             wallPath(w, 0.0f, {{o.a1, o.b0}, {o.a1, o.b1}, {o.a0, o.b1}, {o.a0, o.b0}}, false),
             kCasingProfile, tile, true);
    // Sill board (stool) proud of the wall below the opening.
    const glm::vec3 c0 = wallPoint(w, o.a0 - 0.10f, o.b0 - 0.035f);
    const glm::vec3 c1 = wallPoint(w, o.a1 + 0.10f, o.b0, -0.045f);
    addAxisBox(trim, glm::min(c0, c1), glm::max(c0, c1), kAllFaces & ~faceAgainst(w), w.along,
               tile);
    // Frame in the reveal, 6 cm faces, 7 cm deep, its back 17 cm into the wall.
    constexpr float kFrame = 0.06f, kFrameDepth = 0.07f, kFrameBack = 0.17f;
    addSweep(
        trim,
        wallPath(w, kFrameBack, {{o.a0, o.b0}, {o.a0, o.b1}, {o.a1, o.b1}, {o.a1, o.b0}}, true),
        {{kFrame, 0.0f, false}, {kFrame, kFrameDepth, false}, {0.0f, kFrameDepth, false}}, tile,
        false);
    // Transom at three quarters of the height, mullion split around it.
    const float transom = o.b0 + (o.b1 - o.b0) * 0.72f;
    const float mid = 0.5f * (o.a0 + o.a1);
    // Bars end against the frame or the transom, so their end faces are left out.
    auto bar = [&](float a0, float a1, float b0, float b1, const glm::vec3& grain) {
        const glm::vec3 p0 = wallPoint(w, a0, b0, kFrameBack);
        const glm::vec3 p1 = wallPoint(w, a1, b1, kFrameBack - kFrameDepth);
        addAxisBox(trim, glm::min(p0, p1), glm::max(p0, p1), kAllFaces & ~facesAcross(grain), grain,
                   tile);
    };
    bar(o.a0 + kFrame, o.a1 - kFrame, transom - 0.03f, transom + 0.03f, w.along);
    bar(mid - 0.03f, mid + 0.03f, o.b0 + kFrame, transom - 0.03f, kUp);
    bar(mid - 0.03f, mid + 0.03f, transom + 0.03f, o.b1 - kFrame, kUp);
}

void addDoor(ModelData& model, const Opening& o) {
    const Wall& w = kWalls[o.wall];
    MeshPart& leaf = addPart(model, "door_leaf", "room_door");
    // The leaf picture spans the whole leaf; u runs along tangent = normal x up (mirrored frame).
    const glm::vec3 tangent = glm::cross(w.inward, kUp);
    const bool reversed = glm::dot(tangent, w.along) < 0.0f;
    std::vector<uint32_t> ids;
    for (const glm::vec2& corner : {glm::vec2(o.a0, o.b0), glm::vec2(o.a1, o.b0),
                                    glm::vec2(o.a1, o.b1), glm::vec2(o.a0, o.b1)}) {
        const float across = (corner.x - o.a0) / (o.a1 - o.a0);
        ids.push_back(addVertex(
            leaf, wallPoint(w, corner.x, corner.y, kDoorRecess), w.inward,
            glm::vec2(reversed ? 1.0f - across : across, (corner.y - o.b0) / (o.b1 - o.b0))));
    }
    addQuad(leaf, ids[0], ids[1], ids[2], ids[3], w.inward);

    // Lever handle: round rose, square spindle, lever pointing towards the hinges.
    MeshPart& handle = addPart(model, "door_handle", "room_brass");
    const float handleA = o.a1 - 0.075f, handleB = 1.0f;
    SweepPath rose;
    rose.origin = wallPoint(w, handleA, handleB, kDoorRecess);
    rose.axisA = w.along;
    rose.axisB = kUp;
    rose.up = w.inward;
    for (int i = 0; i < 16; ++i) {
        const float angle = -6.2831853f * i / 16.0f;
        rose.points.emplace_back(0.027f * std::cos(angle), 0.027f * std::sin(angle));
    }
    rose.sharp.assign(rose.points.size(), false);
    rose.closed = true;
    const std::vector<ProfilePoint> roseProfile = {
        {0.0f, 0.0f, false}, {0.0f, 0.006f, true}, {-0.004f, 0.010f, false}};
    addSweep(handle, rose, roseProfile, glm::vec2(0.05f), false);
    const std::vector<glm::vec3> top = sweepRing(rose, -0.004f, 0.010f);
    addFlatPolygon(handle, top, w.inward, uvFrame(w.inward, w.along, glm::vec2(0.05f)));
    const glm::vec3 s0 = wallPoint(w, handleA - 0.008f, handleB - 0.008f, kDoorRecess - 0.010f);
    const glm::vec3 s1 = wallPoint(w, handleA + 0.008f, handleB + 0.008f, kDoorRecess - 0.055f);
    addAxisBox(handle, glm::min(s0, s1), glm::max(s0, s1), kAllFaces, w.inward, glm::vec2(0.05f));
    const glm::vec3 l0 = wallPoint(w, handleA - 0.125f, handleB - 0.009f, kDoorRecess - 0.055f);
    const glm::vec3 l1 = wallPoint(w, handleA + 0.012f, handleB + 0.009f, kDoorRecess - 0.075f);
    addAxisBox(handle, glm::min(l0, l1), glm::max(l0, l1), kAllFaces, w.along, glm::vec2(0.05f));
}

}  // namespace

bool generateRoom(const std::string& folder, std::string& error) {
    const Splits splits = sharedSplits();
    ModelData model;
    bool ok = true;
    std::vector<Material> materials = addFurnishings(model, folder, ok);

    MeshPart& floor = addPart(model, "floor", "room_floor");
    const UvFrame floorFrame = uvFrame(kUp, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec2(2.4f));
    addFloor(floor, splits, floorFrame);
    const Opening& door = kOpenings[kDoorIndex];
    addGridRect(floor, glm::vec3(door.a0, 0.0f, kMinZ - kDoorRecess),
                glm::vec3(door.a1 - door.a0, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, kDoorRecess),
                fractions(splits.xs, door.a0, door.a1), {}, kUp, floorFrame);

    MeshPart& walls = addPart(model, "walls", "room_wallpaper");
    for (WallId id : {kWallMinX, kWallMaxX, kWallMinZ, kWallMaxZ}) addWall(walls, id, splits);
    MeshPart& reveals = addPart(model, "reveals", "room_plaster");
    for (const Opening& o : kOpenings)
        addReveal(reveals, o, splits, o.door ? kDoorRecess : kWallThickness);

    MeshPart& ceiling = addPart(model, "ceiling", "room_plaster");
    addGridRect(ceiling, glm::vec3(kMinX, kCeiling, kMinZ), glm::vec3(kMaxX - kMinX, 0.0f, 0.0f),
                glm::vec3(0.0f, 0.0f, kMaxZ - kMinZ), fractions(splits.xs, kMinX, kMaxX),
                fractions(splits.zs, kMinZ, kMaxZ), -kUp,
                uvFrame(-kUp, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(1.0f)));

    MeshPart& trim = addPart(model, "trim", "room_trim");
    // Skirting runs round the room from one side of the door casing to the other.
    SweepPath skirting;
    skirting.points = {{door.a0 - kCasingWidth, kMinZ},
                       {kMinX, kMinZ},
                       {kMinX, kMaxZ},
                       {kMaxX, kMaxZ},
                       {kMaxX, kMinZ},
                       {door.a1 + kCasingWidth, kMinZ}};
    skirting.sharp.assign(skirting.points.size(), true);
    addSweep(trim, skirting,
             {{0.018f, 0.0f, false},
              {0.018f, 0.105f, false},
              {0.012f, 0.118f, true},
              {0.0f, 0.122f, false}},
             glm::vec2(0.5f), true);
    // Cove cornice all round under the ceiling; heights count down from the ceiling.
    SweepPath cornice;
    cornice.origin = glm::vec3(0.0f, kCeiling, 0.0f);
    cornice.up = -kUp;
    cornice.points = {{kMinX, kMinZ}, {kMinX, kMaxZ}, {kMaxX, kMaxZ}, {kMaxX, kMinZ}};
    cornice.sharp.assign(4, true);
    cornice.closed = true;
    std::vector<ProfilePoint> coveProfile = {{0.125f, 0.0f, false}, {0.125f, 0.014f, false}};
    for (int i = 0; i <= 8; ++i) {
        const float phi = -1.5707963f - 1.5707963f * i / 8.0f;
        coveProfile.push_back(
            {0.11f + 0.11f * std::cos(phi), 0.124f + 0.11f * std::sin(phi), i > 0 && i < 8});
    }
    addSweep(trim, cornice, coveProfile, glm::vec2(0.5f), false);
    for (const Opening& o : kOpenings) {
        if (!o.door) addWindow(trim, o);
    }
    addSweep(
        trim,
        wallPath(kWalls[door.wall], 0.0f,
                 {{door.a1, 0.0f}, {door.a1, door.b1}, {door.a0, door.b1}, {door.a0, 0.0f}}, false),
        kCasingProfile, glm::vec2(0.5f), true);
    addDoor(model, door);

    for (const Material& m : {
             writeMaterial(folder, "room_floor", floorPlanks(), 48.0f, ok),
             writeMaterial(folder, "room_wallpaper", wallpaper(), 8.0f, ok),
             writeMaterial(folder, "room_plaster", plaster(), 8.0f, ok),
             writeMaterial(folder, "room_trim", trimPaint(), 32.0f, ok),
             writeMaterial(folder, "room_door", doorLeaf(), 32.0f, ok),
             writeMaterial(folder, "room_brass", brass(), 96.0f, ok),
         })
        materials.push_back(m);
    if (!ok) {
        error = "cannot write the room's material images into " + folder;
        return false;
    }
    return writeObjModel(folder, "roomScene", model, materials, error);
}
