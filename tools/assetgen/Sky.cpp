// The six sky faces, rendered texel by texel from one function of the view direction: a daylight
// gradient, a low sun, drifting cumulus, two rows of hazy hills on the horizon and fields below.
// Each texel's direction follows OpenGL's cube-map face orientation, so neighbouring faces
// sample the same function along their shared edges and the cube shows no seams.
#include "Image.h"
#include "Models.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int kFaceSize = 1024;
constexpr int kJpegQuality = 92;
constexpr int kHuge = 1 << 20;  // noise period far beyond anything sampled: no visible repeat
constexpr float kPi = 3.14159265f;

const glm::vec3 kSun = glm::normalize(glm::vec3(-0.12f, 0.105f, 0.99f));
const glm::vec3 kZenith(0.19f, 0.38f, 0.76f);
const glm::vec3 kHorizon(0.72f, 0.81f, 0.90f);

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

float noise(float x, float y, int octaves, uint32_t seed) {
    return tileFbm(x + 4096.0f, y + 4096.0f, kHuge, kHuge, octaves, seed);
}

// Height of a hill line (sine of its elevation) at an azimuth, repeating once round the horizon.
float ridge(float azimuth, int bumps, float base, float amplitude, uint32_t seed) {
    const float turns = azimuth / (2.0f * kPi) + 0.5f;
    return base + amplitude * tileFbm(turns * bumps, 0.5f, bumps, 1, 4, seed);
}

glm::vec3 skyColor(const glm::vec3& d) {
    const float elevation = d.y;
    const float mu = std::max(0.0f, glm::dot(d, kSun));
    glm::vec3 sky = mix(kHorizon, kZenith, std::pow(std::clamp(elevation, 0.0f, 1.0f), 0.45f));
    sky +=
        glm::vec3(1.0f, 0.86f, 0.62f) * (0.22f * std::pow(mu, 6.0f) + 0.45f * std::pow(mu, 90.0f));
    sky = mix(sky, glm::vec3(1.0f, 0.98f, 0.92f), smoothstep(0.99991f, 0.99996f, mu));

    if (elevation > 0.0f) {
        // Cloud layer: the direction projected onto a plane above the viewer.
        const float lift = elevation + 0.07f;
        const float px = d.x / lift * 1.6f, pz = d.z / lift * 1.6f;
        const float body = noise(px, pz, 5, 901u);
        const float cover = smoothstep(0.50f, 0.68f, body) * smoothstep(0.0f, 0.10f, elevation);
        const float shade = noise(px * 1.7f + 3.1f, pz * 1.7f - 1.3f, 3, 902u);
        const glm::vec3 lit(0.98f, 0.97f, 0.95f), shadow(0.62f, 0.66f, 0.74f);
        glm::vec3 cloud =
            mix(shadow, lit, std::clamp(0.35f + 0.6f * shade + 0.3f * mu, 0.0f, 1.0f));
        cloud = mix(cloud, kHorizon, smoothstep(0.25f, 0.0f, elevation) * 0.5f);
        sky = mix(sky, cloud, cover);
    }

    // Hills and fields only below the highest ridge line, which saves most of the work.
    constexpr float kHighestRidge = 0.07f;
    if (elevation > kHighestRidge) return sky;
    const float azimuth = std::atan2(d.z, d.x);
    const float aa = 0.0015f;  // about one texel of elevation, for soft silhouettes
    const float far = ridge(azimuth, 9, 0.012f, 0.05f, 911u);
    const float nearHills = ridge(azimuth, 17, -0.004f, 0.03f, 912u);
    const glm::vec3 farColor = mix(glm::vec3(0.44f, 0.53f, 0.56f), kHorizon, 0.35f);
    sky = mix(sky, farColor, smoothstep(far + aa, far - aa, elevation));
    const float nearCover = smoothstep(nearHills + aa, nearHills - aa, elevation);
    if (nearCover <= 0.0f) return sky;
    const float grove = noise(azimuth * 60.0f, elevation * 400.0f, 3, 913u);
    const glm::vec3 nearColor = glm::vec3(0.27f, 0.36f, 0.24f) * (0.85f + 0.3f * grove);
    sky = mix(sky, mix(nearColor, farColor, 0.25f), nearCover);

    if (elevation < 0.0f) {
        // Fields on the ground plane, fading into haze towards the horizon.
        const float depth = -elevation;
        const float gx = d.x / depth * 0.8f, gz = d.z / depth * 0.8f;
        const float patch = noise(gx, gz, 3, 921u);
        const float grass = noise(gx * 9.0f, gz * 9.0f, 3, 922u);
        glm::vec3 field = mix(glm::vec3(0.30f, 0.42f, 0.20f), glm::vec3(0.55f, 0.56f, 0.30f),
                              smoothstep(0.45f, 0.7f, patch));
        field *= 0.85f + 0.3f * grass;
        const float haze = std::exp(-depth * 9.0f);
        const glm::vec3 ground = mix(field, mix(nearColor, farColor, 0.5f), haze);
        sky = mix(sky, ground, smoothstep(0.0f, 0.004f, depth) * nearCover);
    }
    return sky;
}

// The direction through texel (column, row) of a face, rows from the top of the image.
glm::vec3 faceDirection(int face, int column, int row) {
    const float sc = 2.0f * (column + 0.5f) / kFaceSize - 1.0f;
    const float tc = 2.0f * (row + 0.5f) / kFaceSize - 1.0f;
    switch (face) {
        case 0: return glm::vec3(1.0f, -tc, -sc);
        case 1: return glm::vec3(-1.0f, -tc, sc);
        case 2: return glm::vec3(sc, 1.0f, tc);
        case 3: return glm::vec3(sc, -1.0f, -tc);
        case 4: return glm::vec3(sc, -tc, 1.0f);
        default: return glm::vec3(-sc, -tc, -1.0f);
    }
}

}  // namespace

bool generateSky(const std::string& folder, std::string& error) {
    const char* const files[6] = {"right.jpg",  "left.jpg", "top.jpg",
                                  "bottom.jpg", "back.jpg", "front.jpg"};
    for (int face = 0; face < 6; ++face) {
        Image image = makeImage(kFaceSize, kFaceSize, 3);
        // Rows are shared out round-robin; each texel is written by one thread only.
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (unsigned w = 0; w < threads; ++w) {
            workers.emplace_back([&image, face, w, threads] {
                for (int row = static_cast<int>(w); row < kFaceSize;
                     row += static_cast<int>(threads)) {
                    for (int column = 0; column < kFaceSize; ++column) {
                        setColor(image, column, row,
                                 skyColor(glm::normalize(faceDirection(face, column, row))));
                    }
                }
            });
        }
        for (std::thread& worker : workers) worker.join();
        const std::string path = folder + "/" + files[face];
        if (!writeJpg(path, image, kJpegQuality)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
