// The standing figures, built from smooth lofted parts like an artist's wooden mannequin: egg
// head, torso, pelvis and tapered limbs with ball joints. Built in centimetres, soles on y = 0,
// facing +z, 178 cm tall. The man is written in centimetres with his soles 10 units below the
// origin (the scene stands him at y = -4.9 with scale 0.01), once in full and once with about a
// fifth of the triangles for the environment capture. The statue is the same body in a quieter
// pose, in units of 15 cm (scale 0.15), without textures: it is drawn only as a mirror or glass.
#include "Materials.h"
#include "Models.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// One cross-section along a part: t from 0 (start) to 1 (end), radii along the side axis and the
// second axis, and a shift of the centre along the second axis.
struct Section {
    float t, sideRadius, otherRadius, shift;
};

struct Blob {
    glm::vec3 start, end;
    glm::vec3 side;  // the first cross-section axis, made square to the part's axis
    std::vector<Section> sections;
    float capStart = 0.1f, capEnd = 0.1f;  // fractions of the length that round off to a point
    float squareness = 2.0f;               // superellipse exponent of the cross-sections
};

struct Detail {
    int aroundBody, aroundLimb, aroundJoint;
    float ringSpacing;  // cm between rings
    int minRings;
};

float smoothstep01(float x) { return x * x * (3.0f - 2.0f * x); }

Section sectionAt(const Blob& blob, float t) {
    const std::vector<Section>& s = blob.sections;
    if (t <= s.front().t) return s.front();
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (t <= s[i + 1].t) {
            const float f = smoothstep01((t - s[i].t) / (s[i + 1].t - s[i].t));
            return {t, s[i].sideRadius + (s[i + 1].sideRadius - s[i].sideRadius) * f,
                    s[i].otherRadius + (s[i + 1].otherRadius - s[i].otherRadius) * f,
                    s[i].shift + (s[i + 1].shift - s[i].shift) * f};
        }
    }
    return s.back();
}

float capShape(const Blob& blob, float t) {
    float f = 1.0f;
    if (t < blob.capStart) {
        const float u = 1.0f - t / blob.capStart;
        f = std::min(f, std::sqrt(std::max(0.0f, 1.0f - u * u)));
    }
    if (t > 1.0f - blob.capEnd) {
        const float u = 1.0f - (1.0f - t) / blob.capEnd;
        f = std::min(f, std::sqrt(std::max(0.0f, 1.0f - u * u)));
    }
    return f;
}

float signedPower(float v, float p) { return v < 0.0f ? -std::pow(-v, p) : std::pow(v, p); }

void addBlob(MeshPart& part, const Blob& blob, int around, const Detail& detail, glm::vec2 tile) {
    const glm::vec3 axisVector = blob.end - blob.start;
    const float length = glm::length(axisVector);
    const glm::vec3 axis = axisVector / length;
    const glm::vec3 e1 = glm::normalize(blob.side - glm::dot(blob.side, axis) * axis);
    const glm::vec3 e2 = glm::cross(axis, e1);
    const int rings =
        std::max(detail.minRings, static_cast<int>(std::lround(length / detail.ringSpacing)) + 2);
    std::vector<std::vector<glm::vec3>> loft;
    for (int i = 0; i <= rings; ++i) {
        // Rings crowd towards the rounded ends, where the surface turns fastest.
        const float t = 0.5f - 0.5f * std::cos(kPi * i / rings);
        const glm::vec3 centreOnAxis = blob.start + axisVector * t;
        const Section s = sectionAt(blob, t);
        const glm::vec3 centre = centreOnAxis + e2 * s.shift;
        if (i == 0 || i == rings) {
            loft.push_back({centre});
            continue;
        }
        const float cap = capShape(blob, t);
        std::vector<glm::vec3> ring;
        for (int j = 0; j < around; ++j) {
            const float phi = 2.0f * kPi * j / around;
            const float c = signedPower(std::cos(phi), 2.0f / blob.squareness);
            const float d = signedPower(std::sin(phi), 2.0f / blob.squareness);
            ring.push_back(centre + cap * (s.sideRadius * c * e1 + s.otherRadius * d * e2));
        }
        loft.push_back(ring);
    }
    addLoftRings(part, loft, tile);
}

Blob ball(const glm::vec3& centre, float radius) {
    Blob b;
    b.start = centre - glm::vec3(0.0f, radius, 0.0f);
    b.end = centre + glm::vec3(0.0f, radius, 0.0f);
    b.side = glm::vec3(1.0f, 0.0f, 0.0f);
    b.sections = {{0.0f, radius, radius, 0.0f}};
    b.capStart = b.capEnd = 0.5f;
    return b;
}

struct Pose {
    float armSpread;   // degrees from hanging straight down
    float elbowBend;   // degrees forward at the elbow
    float headTurn;    // degrees about +y
    float jointScale;  // ball joints relative to the mannequin's
};

// Parts in drawing order; joints go to their own list so they can take their own material.
void buildBody(const Pose& pose, std::vector<Blob>& body, std::vector<Blob>& joints) {
    const glm::vec3 x(1.0f, 0.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    const float headTurn = pose.headTurn * kPi / 180.0f;
    const glm::vec3 headSide(std::cos(headTurn), 0.0f, -std::sin(headTurn));

    // clang-format off
    body.push_back({{0.0f, 152.5f, 1.6f}, {0.0f, 178.0f, 0.4f}, headSide,
                    {{0.0f, 4.8f, 5.6f, -1.8f}, {0.25f, 6.6f, 8.4f, -0.6f},
                     {0.55f, 7.7f, 9.7f, 0.5f}, {0.8f, 7.4f, 9.2f, 0.7f}, {1.0f, 6.0f, 7.0f, 0.2f}},
                    0.2f, 0.32f, 2.0f});
    body.push_back({{0.0f, 145.0f, -0.2f}, {0.0f, 161.0f, 1.4f}, x,
                    {{0.0f, 5.6f, 5.4f, 0.0f}, {1.0f, 4.4f, 4.6f, 0.0f}},
                    0.15f, 0.15f, 2.0f});
    body.push_back({{0.0f, 103.0f, 0.0f}, {0.0f, 151.5f, 0.0f}, x,
                    {{0.0f, 12.0f, 8.2f, 0.0f}, {0.25f, 13.2f, 9.2f, -0.5f},
                     {0.5f, 15.4f, 10.8f, -1.2f}, {0.75f, 17.2f, 10.4f, -0.2f},
                     {0.9f, 15.0f, 8.6f, 0.4f}, {1.0f, 9.0f, 6.8f, 0.4f}},
                    0.08f, 0.16f, 2.3f});
    body.push_back({{0.0f, 77.0f, 0.0f}, {0.0f, 106.0f, 0.0f}, x,
                    {{0.0f, 9.0f, 8.0f, 0.3f}, {0.2f, 14.0f, 9.6f, 0.6f},
                     {0.45f, 16.6f, 11.0f, 1.6f}, {0.8f, 14.8f, 10.0f, 0.8f},
                     {1.0f, 13.4f, 9.2f, 0.3f}},
                    0.26f, 0.12f, 2.3f});
    joints.push_back({{0.0f, 101.5f, 0.3f}, {0.0f, 112.5f, 0.3f}, x, {{0.0f, 12.2f, 8.6f, 0.0f}},
                      0.5f, 0.5f, 2.0f});

    const float j = pose.jointScale;
    for (float s : {-1.0f, 1.0f}) {
        // Leg: hip, knee, ankle.
        const glm::vec3 hip(s * 9.0f, 91.0f, 0.0f), knee(s * 9.5f, 50.0f, 0.6f),
                        ankle(s * 9.5f, 8.2f, -0.4f);
        body.push_back({hip + glm::vec3(0.0f, 2.0f, 0.0f), knee + glm::vec3(0.0f, 0.5f, 0.0f), x,
                        {{0.0f, 8.0f, 8.4f, 0.0f}, {0.3f, 7.2f, 7.8f, 0.5f},
                         {0.8f, 5.4f, 5.7f, 0.2f}, {1.0f, 4.8f, 5.0f, 0.0f}},
                        0.08f, 0.08f, 2.0f});
        body.push_back({knee, ankle, x,
                        {{0.0f, 4.6f, 4.8f, 0.0f}, {0.25f, 5.0f, 5.6f, -1.0f},
                         {0.6f, 3.8f, 4.0f, -0.3f}, {1.0f, 3.0f, 3.2f, 0.0f}},
                        0.06f, 0.06f, 2.0f});
        // Foot: the centre rides at its own half height, so the sole lies flat on y = 0.
        body.push_back({{s * 9.5f, 0.0f, -6.5f}, {s * 10.8f, 0.0f, 18.5f}, x,
                        {{0.0f, 3.2f, 3.4f, 3.4f}, {0.2f, 3.6f, 3.8f, 3.8f},
                         {0.35f, 4.0f, 3.9f, 3.9f}, {0.6f, 4.6f, 2.7f, 2.7f},
                         {0.85f, 4.4f, 1.9f, 1.9f}, {1.0f, 3.6f, 1.5f, 1.5f}},
                        0.12f, 0.1f, 2.6f});
        joints.push_back(ball(hip, 7.0f * j));
        joints.push_back(ball(knee, 5.0f * j));
        joints.push_back(ball(ankle, 3.3f * j));

        // Arm: shoulder, elbow, wrist, hand and thumb.
        const float spread = pose.armSpread * kPi / 180.0f;
        const float forearmSpread = spread * 0.6f, bend = pose.elbowBend * kPi / 180.0f;
        const glm::vec3 shoulder(s * 18.0f, 142.5f, 0.0f);
        const glm::vec3 elbow = shoulder +
                                30.0f * glm::vec3(s * std::sin(spread), -std::cos(spread), 0.0f) +
                                glm::vec3(0.0f, 0.0f, -1.2f);
        const glm::vec3 forearmDir =
            glm::normalize(glm::vec3(s * std::sin(forearmSpread),
                                     -std::cos(forearmSpread) * std::cos(bend), std::sin(bend)));
        const glm::vec3 wrist = elbow + 25.0f * forearmDir;
        const glm::vec3 handDir = glm::normalize(forearmDir + glm::vec3(-s * 0.08f, 0.0f, -0.05f));
        body.push_back({shoulder + glm::vec3(0.0f, 1.0f, 0.0f), elbow, z,
                        {{0.0f, 4.6f, 4.8f, 0.0f}, {0.35f, 4.7f, 4.5f, 0.3f},
                         {1.0f, 3.7f, 3.6f, 0.0f}},
                        0.1f, 0.1f, 2.0f});
        body.push_back({elbow, wrist, z,
                        {{0.0f, 3.6f, 3.6f, 0.0f}, {0.25f, 3.9f, 4.1f, 0.0f},
                         {1.0f, 2.9f, 2.1f, 0.0f}},
                        0.1f, 0.08f, 2.0f});
        body.push_back({wrist, wrist + 18.0f * handDir, z,
                        {{0.0f, 2.6f, 1.7f, 0.0f}, {0.35f, 4.2f, 1.5f, 0.0f},
                         {0.6f, 4.3f, 1.3f, 0.0f}, {1.0f, 3.0f, 1.0f, 0.0f}},
                        0.08f, 0.22f, 2.5f});
        const glm::vec3 thumbBase = wrist + 3.5f * handDir + glm::vec3(0.0f, 0.0f, 2.4f);
        const glm::vec3 thumbTip =
            thumbBase + 6.5f * glm::normalize(handDir + glm::vec3(0.0f, 0.0f, 0.45f));
        body.push_back({thumbBase, thumbTip, x,
                        {{0.0f, 1.2f, 1.1f, 0.0f}, {1.0f, 0.9f, 0.85f, 0.0f}}, 0.2f, 0.3f, 2.0f});
        joints.push_back(ball(shoulder, 5.6f * j));
        joints.push_back(ball(elbow, 3.8f * j));
        joints.push_back(ball(wrist, 2.4f * j));
    }
    // clang-format on
}

int aroundFor(const Blob& blob, const Detail& detail) {
    const bool torso = std::fabs(blob.start.x) < 1e-3f && std::fabs(blob.end.x) < 1e-3f;
    return torso ? detail.aroundBody : detail.aroundLimb;
}

ModelData buildFigure(const Pose& pose, const Detail& detail, const std::string& bodyMaterial,
                      const std::string& jointMaterial, glm::vec2 tile) {
    std::vector<Blob> body, joints;
    buildBody(pose, body, joints);
    ModelData model;
    MeshPart& bodyPart = addPart(model, "body", bodyMaterial);
    for (const Blob& b : body) addBlob(bodyPart, b, aroundFor(b, detail), detail, tile);
    MeshPart& jointPart = addPart(model, "joints", jointMaterial);
    for (const Blob& b : joints) {
        const bool waist = std::fabs(b.start.x) < 1e-3f && b.sections.front().sideRadius > 10.0f;
        addBlob(jointPart, b, waist ? detail.aroundBody : detail.aroundJoint, detail, tile);
    }
    return model;
}

const Pose kMannequinPose{11.0f, 8.0f, 0.0f, 1.0f};
const Detail kManDetail{28, 18, 14, 2.9f, 9};
const Detail kManCaptureDetail{12, 8, 7, 8.0f, 5};

}  // namespace

bool generateMan(const std::string& folder, std::string& error) {
    bool ok = true;
    const Material bodyWood = writeMaterial(folder, "mannequin_body", beech(false), 40.0f, ok);
    const Material jointWood = writeMaterial(folder, "mannequin_joint", beech(true), 40.0f, ok);
    if (!ok) {
        error = "cannot write the man's material images into " + folder;
        return false;
    }
    const glm::vec2 tile(30.0f);
    ModelData man = buildFigure(kMannequinPose, kManDetail, bodyWood.name, jointWood.name, tile);
    transformModel(man, 1.0f, glm::vec3(0.0f, -10.0f, 0.0f));
    ModelData low =
        buildFigure(kMannequinPose, kManCaptureDetail, bodyWood.name, jointWood.name, tile);
    transformModel(low, 1.0f, glm::vec3(0.0f, -10.0f, 0.0f));
    return writeObjModel(folder, "Man1", man, {bodyWood, jointWood}, error) &&
           writeObjModel(folder, "ManForCubeMap", low, {bodyWood, jointWood}, error);
}

bool generateStatue(const std::string& folder, std::string& error) {
    constexpr float kUnit = 15.0f;  // cm per model unit
    const Pose pose{7.0f, 14.0f, 12.0f, 0.92f};
    const Detail detail{30, 18, 14, 2.9f, 9};
    ModelData statue = buildFigure(pose, detail, "statue", "statue", glm::vec2(30.0f));
    transformModel(statue, 1.0f / kUnit, glm::vec3(0.0f, -10.0f / kUnit, 0.0f));
    Material polished;
    polished.name = "statue";
    polished.diffuseColor = glm::vec3(0.9f);
    polished.specularStrength = 1.0f;
    polished.shininess = 128.0f;
    return writeObjModel(folder, "nanosuit", statue, {polished}, error);
}
