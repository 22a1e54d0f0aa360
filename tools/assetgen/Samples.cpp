// Samples for the figure-model and sky settings, made here so that the guide shows our own: a
// trefoil knot on a column as a glTF 2.0 file (one .gltf, its buffer inline as base64), standing
// upright and facing +z as the demo's figures do; and an equirectangular Radiance .hdr sky at dusk whose sun
// is forty times brighter than white, so that the bloom and the probe show an HDR sky's range.
#include "Image.h"
#include "Models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kAlong = 360;   // rings along the knot
constexpr int kAround = 24;   // vertices round each ring
constexpr float kTube = 0.32f;
constexpr int kColumnSides = 48;
constexpr float kColumnRadius = 0.7f;
constexpr int kSkyWidth = 1024;

glm::vec3 knotAt(float t) {
    // A trefoil in the xy plane with some depth in z: it stands upright, seen from the front.
    return glm::vec3(std::sin(t) + 2.0f * std::sin(2.0f * t), std::cos(t) - 2.0f * std::cos(2.0f * t),
                     -std::sin(3.0f * t));
}

std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        text += digits[(n >> 18) & 63];
        text += digits[(n >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return text;
}

template <typename T>
void appendBytes(std::vector<unsigned char>& to, const std::vector<T>& values) {
    const std::size_t at = to.size();
    to.resize(at + values.size() * sizeof(T));
    std::memcpy(to.data() + at, values.data(), values.size() * sizeof(T));
}

bool writeKnot(const std::string& path) {
    std::vector<float> positions, normals;
    std::vector<std::uint32_t> indices;
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < kAlong; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / kAlong;
        const glm::vec3 centre = knotAt(t);
        const glm::vec3 tangent = glm::normalize(knotAt(t + 1e-3f) - knotAt(t - 1e-3f));
        const glm::vec3 side = glm::normalize(glm::cross(tangent, glm::vec3(0.0f, 0.0f, 1.0f)));
        const glm::vec3 other = glm::cross(side, tangent);
        for (int j = 0; j < kAround; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / kAround;
            const glm::vec3 normal = std::cos(a) * side + std::sin(a) * other;
            const glm::vec3 p = centre + kTube * normal;
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {normal.x, normal.y, normal.z});
            low = glm::min(low, p);
            high = glm::max(high, p);
            const std::uint32_t a0 = static_cast<std::uint32_t>(i * kAround + j);
            const std::uint32_t a1 = static_cast<std::uint32_t>(i * kAround + (j + 1) % kAround);
            const std::uint32_t b0 = static_cast<std::uint32_t>(((i + 1) % kAlong) * kAround + j);
            const std::uint32_t b1 =
                static_cast<std::uint32_t>(((i + 1) % kAlong) * kAround + (j + 1) % kAround);
            indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
    // A round column under it, as tall as the knot, so that the figure is as slim as ours.
    const float top = low.y;
    const float bottom = top - (high.y - low.y);
    const std::uint32_t first = static_cast<std::uint32_t>(positions.size() / 3);
    for (int j = 0; j < kColumnSides; ++j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / kColumnSides;
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        for (const float y : {bottom, top}) {
            const glm::vec3 p = glm::vec3(0.0f, y, 0.0f) + kColumnRadius * out;
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {out.x, out.y, out.z});
        }
        const std::uint32_t b0 = first + 2 * static_cast<std::uint32_t>(j);
        const std::uint32_t b1 = first + 2 * static_cast<std::uint32_t>((j + 1) % kColumnSides);
        // Counter-clockwise seen from outside: bottom, top, next top; bottom, next top, next
        // bottom (the angle grows from +x towards +z, clockwise seen from above).
        indices.insert(indices.end(), {b0, b0 + 1, b1 + 1, b0, b1 + 1, b1});
    }
    // Its top, a fan round a middle vertex facing up.
    const std::uint32_t middle = static_cast<std::uint32_t>(positions.size() / 3);
    positions.insert(positions.end(), {0.0f, top, 0.0f});
    normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
    for (int j = 0; j < kColumnSides; ++j) {
        const std::uint32_t t0 = first + 2 * static_cast<std::uint32_t>(j) + 1;
        const std::uint32_t t1 = first + 2 * static_cast<std::uint32_t>((j + 1) % kColumnSides) + 1;
        indices.insert(indices.end(), {middle, t1, t0});
    }
    low = glm::min(low, glm::vec3(-kColumnRadius, bottom, -kColumnRadius));
    std::vector<unsigned char> buffer;
    appendBytes(buffer, positions);
    appendBytes(buffer, normals);
    appendBytes(buffer, indices);
    const std::size_t vertexBytes = positions.size() * sizeof(float);
    const std::size_t count = positions.size() / 3;
    char bounds[160];
    std::snprintf(bounds, sizeof bounds, "\"min\": [%.6f, %.6f, %.6f], \"max\": [%.6f, %.6f, %.6f]",
                  low.x, low.y, low.z, high.x, high.y, high.z);
    std::ofstream out(path, std::ios::binary);
    out << "{\n  \"asset\": {\"version\": \"2.0\", \"generator\": \"vantorrick-assetgen\"},\n"
        << "  \"scene\": 0,\n  \"scenes\": [{\"nodes\": [0]}],\n"
        << "  \"nodes\": [{\"mesh\": 0, \"name\": \"knot\"}],\n"
        << "  \"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0, \"NORMAL\": 1}, "
           "\"indices\": 2}]}],\n"
        << "  \"buffers\": [{\"byteLength\": " << buffer.size()
        << ", \"uri\": \"data:application/octet-stream;base64," << base64(buffer) << "\"}],\n"
        << "  \"bufferViews\": [\n"
        << "    {\"buffer\": 0, \"byteOffset\": 0, \"byteLength\": " << vertexBytes
        << ", \"target\": 34962},\n"
        << "    {\"buffer\": 0, \"byteOffset\": " << vertexBytes << ", \"byteLength\": " << vertexBytes
        << ", \"target\": 34962},\n"
        << "    {\"buffer\": 0, \"byteOffset\": " << 2 * vertexBytes
        << ", \"byteLength\": " << indices.size() * 4 << ", \"target\": 34963}\n  ],\n"
        << "  \"accessors\": [\n"
        << "    {\"bufferView\": 0, \"componentType\": 5126, \"count\": " << count
        << ", \"type\": \"VEC3\", " << bounds << "},\n"
        << "    {\"bufferView\": 1, \"componentType\": 5126, \"count\": " << count
        << ", \"type\": \"VEC3\"},\n"
        << "    {\"bufferView\": 2, \"componentType\": 5125, \"count\": " << indices.size()
        << ", \"type\": \"SCALAR\"}\n  ]\n}\n";
    return static_cast<bool>(out);
}

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Dusk: a deep blue zenith over an orange band, a low sun far brighter than white behind the
// figure's back, streaks of cloud lit from below, and dark ground.
glm::vec3 duskAlong(const glm::vec3& d) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, 0.08f, 1.0f));
    const float up = d.y;
    const float mu = std::max(0.0f, glm::dot(d, sun));
    glm::vec3 sky = glm::mix(glm::vec3(1.10f, 0.55f, 0.25f), glm::vec3(0.05f, 0.10f, 0.32f),
                             std::pow(std::clamp(up, 0.0f, 1.0f), 0.4f));
    sky += glm::vec3(1.6f, 0.8f, 0.35f) * std::pow(mu, 12.0f);
    if (up > 0.0f) {
        const float streak = tileFbm(std::atan2(d.x, -d.z) * 6.0f + 40.0f, up * 40.0f, 1 << 16,
                                     1 << 16, 4, 4301u);
        const float cover = smoothstep(0.55f, 0.75f, streak) * smoothstep(0.02f, 0.1f, up) *
                            smoothstep(0.5f, 0.2f, up);
        sky = glm::mix(sky, glm::vec3(0.9f, 0.35f, 0.3f) * (0.6f + 1.2f * mu), cover);
    }
    sky = glm::mix(sky, glm::vec3(40.0f, 34.0f, 26.0f), smoothstep(0.9994f, 0.9997f, mu));
    if (up < 0.0f) sky = glm::mix(sky, glm::vec3(0.05f, 0.04f, 0.05f), smoothstep(0.0f, 0.03f, -up));
    return sky;
}

bool writeDusk(const std::string& path) {
    Image image = makeImage(kSkyWidth, kSkyWidth / 2, 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The sky setting's mapping: the middle column looks towards -z, the top row up.
            const float longitude = (2.0f * (x + 0.5f) / image.width - 1.0f) * kPi;
            const float latitude = (0.5f - (y + 0.5f) / image.height) * kPi;
            const glm::vec3 d(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                              -std::cos(latitude) * std::cos(longitude));
            const glm::vec3 c = duskAlong(d);
            for (int k = 0; k < 3; ++k) texel(image, x, y, k) = c[k];
        }
    return writeHdr(path, image);
}

}  // namespace

bool generateSamples(const std::string& folder, std::string& error) {
    if (!writeKnot(folder + "/figure.gltf")) {
        error = "cannot write " + folder + "/figure.gltf";
        return false;
    }
    if (!writeDusk(folder + "/sky.hdr")) {
        error = "cannot write " + folder + "/sky.hdr";
        return false;
    }
    return true;
}
