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
// The sky cube's one draw, with its cube map on unit 1; the caller sets program and depth test.
void drawSkyCube(const Skybox& skybox);
