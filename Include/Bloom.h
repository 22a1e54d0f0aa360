// Bloom and tone mapping: ten alternating blur steps over the bright parts between the ping-pong
// targets, then the composite that brings the HDR image to the window.
#pragma once

#include "RenderTargets.h"
#include "Shader.h"

#include <glad/gl.h>

// The full-screen quad, made on the first renderQuad and kept for the run.
extern GLuint quadVao;
extern GLuint quadVbo;

void blurBrightParts(const Shader& shader, PointLightTargets targets, bool& horizontal,
                     bool& firstIteration);
void composeBloom(const Shader& shader, PointLightTargets targets, bool horizontal, float exposure);
void renderQuad();
// The ping-pong texture the blur's last step writes, which the composite reads.
GLuint lastBlurTexture(const PointLightTargets& targets);
