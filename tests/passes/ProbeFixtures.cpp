// Small fixtures of the sky, probe and figure tests (see ProbeFixtures.h).
#include "ProbeFixtures.h"

#include "GlTestEnvironment.h"
#include "Mesh.h"
#include "TextureUnits.h"
#include "Textures.h"

#include <array>
#include <cmath>

// Each component of the unit direction is mapped from [-1, 1] to [0, 1], so +X gives (1, 0.5, 0.5)
// and -X gives (0, 0.5, 0.5).
glm::vec3 directionColor(const glm::vec3& d) {
    return (glm::normalize(d) + glm::vec3(1.0f)) * 0.5f;
}

glm::vec3 srgbDecoded(const glm::vec3& encoded) {
    glm::vec3 light;
    for (int c = 0; c < 3; ++c) {
        const float e = encoded[c];
        // Dark codes at or below 0.04045 take the sRGB standard's linear segment, and the rest
        // take the power curve. For example, 128/255 (about 0.502) decodes to about 0.216.
        light[c] = e <= 0.04045f ? e / 12.92f : std::pow((e + 0.055f) / 1.055f, 2.4f);
    }
    return light;
}

glm::vec3 probeEncoded(const glm::vec3& light) {
    // x / (x + 0.5) maps any light in [0, inf) into [0, 1), so values above 1 fit an 8-bit face
    // without clipping, and the square root spreads the dark end. For example, 0 encodes to 0 and
    // 1 encodes to sqrt(1 / 1.5), about 0.816.
    return glm::sqrt(light / (light + glm::vec3(0.5f)));
}

glm::vec3 faceDirection(int face, float s, float t) {
    // Texture coordinates in [0, 1] become face coordinates in [-1, 1], so s = t = 0.5 is the face
    // centre (0, 0).
    return cubeFaceDirection(face, 2.0f * s - 1.0f, 2.0f * t - 1.0f);
}

namespace {

// A GL_RGB8 cube map with faceSize texels per edge holding directionColor of each texel's
// direction, created on unit 1 like the real sky.
GLuint makeDirectionCubemap(int faceSize) {
    glActiveTexture(textureUnit(kSkyUnit));
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    // A row holds faceSize * 3 bytes, which is not a multiple of 4 for odd sizes such as 5 (15
    // bytes), so rows are read unpadded.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned char> pixels(static_cast<size_t>(faceSize * faceSize * 3));
    for (int face = 0; face < 6; ++face) {
        for (int row = 0; row < faceSize; ++row) {
            for (int column = 0; column < faceSize; ++column) {
                // Samples are taken at texel centres. With faceSize 16, column 0 gives s = 0.03125
                // and column 15 gives 0.96875, so no sample lies on a face edge.
                const glm::vec3 color = directionColor(
                    faceDirection(face, (column + 0.5f) / faceSize, (row + 0.5f) / faceSize));
                for (int c = 0; c < 3; ++c) {
                    // std::lround rounds halves away from zero, so the 0.5 channels of +X give
                    // 127.5, which rounds to 128.
                    pixels[static_cast<size_t>((row * faceSize + column) * 3 + c)] =
                        static_cast<unsigned char>(std::lround(color[c] * 255.0f));
                }
            }
        }
        // Adding the face index assumes the six face targets are consecutive, in the order +X, -X,
        // +Y, -Y, +Z, -Z.
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGB8,
                     faceSize, faceSize, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }
    // The default alignment of 4 is restored so that later uploads are not read with this unpadded
    // layout.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    setCubemapSampling();
    return name;
}

}  // namespace


void SkyAndFlatScene::SetUp() {
    ASSERT_NE(testWindow(), nullptr);
    flatShader = buildQuiet("LightModelShader");
    skyShader = buildQuiet("SkyboxShader");
    skybox = makeDirectionSky();
}

Skybox makeDirectionSky() {
    Skybox skybox;
    initSkyboxCube(skybox);
    skybox.cubemap = makeDirectionCubemap(16);
    return skybox;
}

std::vector<glm::vec3> readCubeFace(GLuint cubemap, int face, int size) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    // Only the read binding is used, so the draw framebuffer stays as the caller left it.
    // Afterwards the read binding is reset to 0, not to its earlier value.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cubemap, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<glm::vec3> pixels(static_cast<size_t>(size * size));
    // GL_RGB with GL_FLOAT writes three floats per pixel straight into the vec3 storage, 12 bytes
    // per pixel.
    glReadPixels(0, 0, size, size, GL_RGB, GL_FLOAT, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

namespace {

Vertex vertex(const glm::vec3& position, const glm::vec3& normal) {
    // Value-initialising the vertex zeroes every attribute that is not set below.
    Vertex v{};
    v.position = position;
    v.normal = normal;
    return v;
}

}  // namespace

Model makeSquareModel(float halfEdge, const glm::mat4& placement, bool withMaterials) {
    // The quad is centred on the origin and spans the X and Y axes with side 2 * halfEdge, so
    // halfEdge 1 gives corners at +-1.
    Model model = quadModel(glm::vec3(0.0f), {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                            2.0f * halfEdge, withMaterials);
    model.modelMatrix = placement;
    return model;
}

Model makeCubeModel(const glm::mat4& placement) {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    // Each face: its outward normal and two in-plane axes u, v with u x v = normal.
    const std::array<std::array<glm::vec3, 3>, 6> faces = {{
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
    }};
    for (const auto& face : faces) {
        const glm::vec3 n = face[0];
        // The axes are halved so the corners c +- u +- v sit at +-0.5. For the +X face, c = (0.5,
        // 0, 0) and the corners run from (0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
        const glm::vec3 u = face[1] * 0.5f;
        const glm::vec3 v = face[2] * 0.5f;
        const glm::vec3 c = n * 0.5f;
        // Each face appends four vertices, so its indices are offset by the count so far, giving
        // 24 vertices and 36 indices in total.
        const GLuint base = static_cast<GLuint>(vertices.size());
        vertices.push_back(vertex(c - u - v, n));
        vertices.push_back(vertex(c + u - v, n));
        vertices.push_back(vertex(c + u + v, n));
        vertices.push_back(vertex(c - u + v, n));
        for (GLuint i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    }
    Model model;
    model.meshes.push_back(makeMesh(vertices, indices, {}));
    model.modelMatrix = placement;
    return model;
}
