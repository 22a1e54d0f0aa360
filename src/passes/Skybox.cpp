// The sky: a cube of +-10000 around the viewer, uploaded once, with the six sky images as a cube
// map. It is drawn last into the HDR target with GL_LEQUAL; the shader pins it to the far end of
// the depth range, so it covers exactly the pixels that no object wrote.
#include "Skybox.h"

#include "DebugMarkers.h"
#include "TextureUnits.h"
#include "Textures.h"

#include <string>
#include <vector>

namespace {

constexpr float s = 10000.0f;  // half the edge of the sky cube

// Face by face (z = -s, x = -s, x = s, z = s, y = s, y = -s), each triangle counter-clockwise as
// seen from inside, so back-face culling keeps it while the viewer stands inside.
// clang-format off
constexpr float kSkyCubePositions[] = {
    -s, s, -s,  -s, -s, -s,  s, -s, -s,  s, -s, -s,  s, s, -s,  -s, s, -s,
    -s, -s, s,  -s, -s, -s,  -s, s, -s,  -s, s, -s,  -s, s, s,  -s, -s, s,
    s, -s, -s,  s, -s, s,  s, s, s,  s, s, s,  s, s, -s,  s, -s, -s,
    -s, -s, s,  -s, s, s,  s, s, s,  s, s, s,  s, -s, s,  -s, -s, s,
    -s, s, -s,  s, s, -s,  s, s, s,  s, s, s,  -s, s, s,  -s, s, -s,
    -s, -s, -s,  -s, -s, s,  s, -s, -s,  s, -s, -s,  -s, -s, s,  s, -s, s,
};
// clang-format on
constexpr GLsizei kSkyCubeVertexCount = 36;

// NOTE: "back.jpg" is the +Z face and "front.jpg" the -Z face.
const std::vector<std::string> kSkyFaceFiles = {
    "./resources/skybox/right.jpg",  "./resources/skybox/left.jpg", "./resources/skybox/top.jpg",
    "./resources/skybox/bottom.jpg", "./resources/skybox/back.jpg", "./resources/skybox/front.jpg",
};

}  // namespace

void initSkyboxCube(Skybox& skybox) {
    glGenVertexArrays(1, &skybox.vao);
    glGenBuffers(1, &skybox.vbo);
    glBindVertexArray(skybox.vao);
    glBindBuffer(GL_ARRAY_BUFFER, skybox.vbo);
    labelObject(GL_VERTEX_ARRAY, skybox.vao, "sky vao");
    labelObject(GL_BUFFER, skybox.vbo, "sky vertices");
    glBufferData(GL_ARRAY_BUFFER, sizeof(kSkyCubePositions), kSkyCubePositions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void loadSkyboxCubemap(Skybox& skybox) {
    skybox.cubemap = loadCubemapFaces(kSkyFaceFiles);
    labelObject(GL_TEXTURE, skybox.cubemap, "sky");
}

void renderSkybox(const Shader& shader, const Camera& viewer, const glm::mat4& projection,
                  Skybox skybox) {
    // Only the camera's turn reaches the sky: it stays put however far the camera moves.
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(viewMatrix(viewer)));
    // Linear light for the HDR target; the capture switches the program to the probe's encoding.
    drawSky(shader, rotationOnly, projection, false, skybox);
}

void drawSky(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
             bool encodeForProbe, const Skybox& skybox) {
    glDepthFunc(GL_LEQUAL);
    activate(shader);
    setUniformMat4(shader, "view", view);
    setUniformMat4(shader, "projection", projection);
    setUniformInt(shader, "encodeForProbe", encodeForProbe ? 1 : 0);
    glBindVertexArray(skybox.vao);
    glActiveTexture(textureUnit(kSkyUnit));
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.cubemap);
    glDrawArrays(GL_TRIANGLES, 0, kSkyCubeVertexCount);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
}
