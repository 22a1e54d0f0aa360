// The sky: a cube of ±10000 drawn last, at the far end of the depth range, with six face images.
#pragma once

#include "Camera.h"
#include "Shader.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

struct Skybox {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint cubemap = 0;
};

void initSkyboxCube(Skybox& skybox);
void loadSkyboxCubemap(Skybox& skybox);
void renderSkybox(const Shader& shader, const Camera& viewer, const glm::mat4& projection,
                  Skybox skybox);
// The sky's one draw with shader, view and projection, its cube map on unit 1: with GL_LEQUAL, so
// it fills only what no object covered, and in linear light or, with encodeForProbe, the probe's
// encoding (shaders/common/probeEncoding.glsl). Leaves the depth function at GL_LESS.
void drawSky(const Shader& shader, const glm::mat4& view, const glm::mat4& projection,
             bool encodeForProbe, const Skybox& skybox);
