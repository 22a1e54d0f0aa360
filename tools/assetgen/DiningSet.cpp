// The dining table and its chair, built in metres with the floor at y = 0.
// Table: 1.6 x 0.8 m top with a chamfered lower and rounded upper edge, apron, tapered legs; long
// axis along x; written at 35.7 units per metre (the scene scales it by 0.028).
// Chair: walnut frame with an upholstered pad, front towards +z, written with its origin 10.5 cm
// above the floor (the scene stands it at y = -4.895). Its back stays at 0.71 m so that the
// camera tour can pass just behind it.
#include "Materials.h"
#include "Models.h"

#include <cmath>

namespace {

constexpr float kTableScale = 0.028f;
constexpr float kChairFootDrop = 0.105f;
const glm::vec2 kWoodTile(2.0f, 1.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// A rounded rectangle in (x, z), counter-clockwise seen from below so that the sweep's offsets
// point outwards; every point smooth.
SweepPath roundedRect(float halfX, float halfZ, float radius, int cornerSteps, float y) {
    SweepPath path;
    path.origin = glm::vec3(0.0f, y, 0.0f);
    const glm::vec2 centres[4] = {{halfX - radius, -halfZ + radius},
                                  {halfX - radius, halfZ - radius},
                                  {-halfX + radius, halfZ - radius},
                                  {-halfX + radius, -halfZ + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= cornerSteps; ++i) {
            const float angle = 1.5707963f * (c - 1) + 1.5707963f * i / cornerSteps;
            path.points.push_back(centres[c] +
                                  radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    path.sharp.assign(path.points.size(), false);
    path.closed = true;
    return path;
}

// A slab on a rounded-rectangle outline: chamfered below, quarter-round above, flat caps.
void addSlab(MeshPart& part, const SweepPath& outline, float bottom, float top, float chamfer,
             float round, glm::vec2 tile) {
    std::vector<ProfilePoint> profile = {{-chamfer, bottom, false},
                                         {0.0f, bottom + chamfer, false}};
    for (int i = 0; i <= 4; ++i) {
        const float angle = 1.5707963f * i / 4.0f;
        profile.push_back(
            {-round + round * std::cos(angle), top - round + round * std::sin(angle), i < 4});
    }
    addSweep(part, outline, profile, tile, false);
    // The top cap's points are listed clockwise seen from above; addFlatPolygon winds by normal.
    addFlatPolygon(part, sweepRing(outline, -round, top - outline.origin.y), kUp,
                   uvFrame(kUp, glm::vec3(1.0f, 0.0f, 0.0f), tile));
    addFlatPolygon(part, sweepRing(outline, -chamfer, bottom - outline.origin.y), -kUp,
                   uvFrame(-kUp, glm::vec3(1.0f, 0.0f, 0.0f), tile));
}

// A leg tapering inwards towards its foot; the outer faces stay plumb.
void addLeg(MeshPart& part, float x, float z, float top, float size, float footSize, float sx,
            float sz, unsigned faces) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const bool hiX = i & 1, hiY = i & 2, hiZ = i & 4;
        const float s = hiY ? size : footSize;
        // sx, sz = +1 when the leg's outer face is on the + side of that axis.
        const float cx = hiX == (sx > 0.0f) ? x : x - sx * s;
        const float cz = hiZ == (sz > 0.0f) ? z : z - sz * s;
        corners[i] = glm::vec3(cx, hiY ? top : 0.0f, cz);
    }
    addBox(part, corners, faces, kUp, kWoodTile);
}

ModelData buildTable() {
    constexpr float kHalfLength = 0.8f, kHalfWidth = 0.4f, kTop = 0.76f, kThickness = 0.04f;
    constexpr float kLegInset = 0.07f, kLeg = 0.065f, kFoot = 0.045f, kApron = 0.1f,
                    kBoard = 0.022f;
    ModelData model;
    MeshPart& wood = addPart(model, "table", "walnut");
    const float under = kTop - kThickness;
    addSlab(wood, roundedRect(kHalfLength, kHalfWidth, 0.04f, 8, 0.0f), under, kTop, 0.008f, 0.012f,
            kWoodTile);
    const float legX = kHalfLength - kLegInset, legZ = kHalfWidth - kLegInset;
    for (int i = 0; i < 4; ++i) {
        const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
        addLeg(wood, sx * legX, sz * legZ, under, kLeg, kFoot, sx, sz,
               kAllFaces & ~(kFaceMinY | kFaceMaxY));
    }
    // Aprons between the legs, 5 mm behind their outer faces.
    const float ax = legX - kLeg, az = legZ - kLeg, back = 0.005f;
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 a0(-ax, under - kApron, s * (legZ - back)),
            a1(ax, under, s * (legZ - back - kBoard));
        addAxisBox(wood, glm::min(a0, a1), glm::max(a0, a1), kFaceMinY | kFaceMinZ | kFaceMaxZ,
                   glm::vec3(1, 0, 0), kWoodTile);
        const glm::vec3 b0(s * (legX - back), under - kApron, -az),
            b1(s * (legX - back - kBoard), under, az);
        addAxisBox(wood, glm::min(b0, b1), glm::max(b0, b1), kFaceMinY | kFaceMinX | kFaceMaxX,
                   glm::vec3(0, 0, 1), kWoodTile);
    }
    return model;
}

ModelData buildChair() {
    constexpr float kSeatBottom = 0.42f, kSeatTop = 0.445f, kPadTop = 0.48f, kBackTop = 0.71f;
    constexpr float kLeg = 0.035f, kFoot = 0.028f;
    constexpr float kLegX = 0.205f, kFrontZ = 0.205f, kBackZ = -0.15f;
    ModelData model;
    MeshPart& wood = addPart(model, "chair_frame", "walnut");
    SweepPath seat = roundedRect(0.225f, 0.215f, 0.03f, 6, 0.0f);
    for (glm::vec2& p : seat.points) p.y += 0.005f;
    addSlab(wood, seat, kSeatBottom, kSeatTop, 0.005f, 0.008f, kWoodTile);

    // Front legs stop under the seat; back legs run on up as the back posts.
    addLeg(wood, kLegX, kFrontZ, kSeatBottom, kLeg, kFoot, 1.0f, 1.0f,
           kAllFaces & ~(kFaceMinY | kFaceMaxY));
    addLeg(wood, -kLegX, kFrontZ, kSeatBottom, kLeg, kFoot, -1.0f, 1.0f,
           kAllFaces & ~(kFaceMinY | kFaceMaxY));
    for (float sx : {-1.0f, 1.0f}) {
        glm::vec3 corners[8];
        for (int i = 0; i < 8; ++i) {
            const bool hiX = i & 1, hiY = i & 2, hiZ = i & 4;
            const float s = hiY ? kLeg : kFoot;
            const float x = hiX == (sx > 0.0f) ? sx * kLegX : sx * (kLegX - s);
            const float z = hiZ ? kBackZ : kBackZ - s;
            corners[i] = glm::vec3(x, hiY ? kBackTop : 0.0f, z);
        }
        addBox(wood, corners, kAllFaces & ~kFaceMinY, kUp, kWoodTile);
    }
    // Rails under the seat between the legs.
    const float railBottom = kSeatBottom - 0.055f;
    const float innerX = kLegX - kLeg, railX = kLegX - 0.008f;
    for (float sx : {-1.0f, 1.0f}) {
        const glm::vec3 r0(sx * railX, railBottom, kBackZ),
            r1(sx * (railX - 0.02f), kSeatBottom, kFrontZ - kLeg);
        addAxisBox(wood, glm::min(r0, r1), glm::max(r0, r1), kFaceMinY | kFaceMinX | kFaceMaxX,
                   glm::vec3(0, 0, 1), kWoodTile);
    }
    for (float z : {kFrontZ - 0.008f, kBackZ - 0.008f}) {
        const glm::vec3 r0(-innerX, railBottom, z), r1(innerX, kSeatBottom, z - 0.02f);
        addAxisBox(wood, glm::min(r0, r1), glm::max(r0, r1), kFaceMinY | kFaceMinZ | kFaceMaxZ,
                   glm::vec3(1, 0, 0), kWoodTile);
    }
    // Curved back rails, bowed backwards, between the posts.
    auto backRail = [&](float bottom, float top) {
        SweepPath arc;
        constexpr float kCentreZ = 0.35f, kRadius = 0.55f;
        for (int i = 0; i <= 8; ++i) {
            const float x = -innerX + 2.0f * innerX * i / 8.0f;
            arc.points.emplace_back(x, kCentreZ - std::sqrt(kRadius * kRadius - x * x) + 0.0175f);
        }
        arc.sharp.assign(arc.points.size(), false);
        const float h = 0.011f;
        addSweep(wood, arc,
                 {{h, bottom, false},
                  {h, top - 0.006f, true},
                  {0.0f, top, true},
                  {-h, top - 0.006f, false},
                  {-h, bottom, false},
                  {h, bottom, false}},
                 kWoodTile, false);
    };
    backRail(0.60f, kBackTop - 0.004f);
    backRail(0.50f, 0.54f);

    MeshPart& pad = addPart(model, "chair_pad", "upholstery");
    // The corner radius exceeds the crown's inset, so the inset ring never folds over itself.
    SweepPath padOutline = roundedRect(0.215f, 0.205f, 0.06f, 6, 0.0f);
    for (glm::vec2& p : padOutline.points) p.y += 0.005f;
    // A rolled edge: half a round from the seat up to the pad's crown, then a gentle dome.
    std::vector<ProfilePoint> padProfile;
    for (int i = 0; i <= 5; ++i) {
        const float angle = -1.5707963f + 3.1415926f * i / 5.0f;
        padProfile.push_back({-0.018f + 0.018f * std::cos(angle),
                              kSeatTop + 0.0175f + 0.0175f * std::sin(angle), i > 0});
    }
    padProfile.push_back({-0.04f, kPadTop + 0.002f, false});
    addSweep(pad, padOutline, padProfile, glm::vec2(0.25f), false);
    addFlatPolygon(pad, sweepRing(padOutline, -0.04f, kPadTop + 0.002f), kUp,
                   uvFrame(kUp, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec2(0.25f)));
    return model;
}

}  // namespace

bool generateDiningSet(const std::string& folder, std::string& error) {
    bool ok = true;
    const Material wood = writeMaterial(folder, "walnut", walnut(), 48.0f, ok);
    const Material cloth = writeMaterial(folder, "upholstery", upholstery(), 8.0f, ok);
    if (!ok) {
        error = "cannot write the dining set's material images into " + folder;
        return false;
    }
    ModelData table = buildTable();
    transformModel(table, 1.0f / kTableScale, glm::vec3(0.0f));
    ModelData chair = buildChair();
    transformModel(chair, 1.0f, glm::vec3(0.0f, -kChairFootDrop, 0.0f));
    return writeObjModel(folder, "stolic", table, {wood}, error) &&
           writeObjModel(folder, "chair", chair, {wood, cloth}, error);
}
