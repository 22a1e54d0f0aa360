// The point light's parameters and the off-screen targets of a frame: the depth cube map the
// shadow pass fills, the two-attachment HDR target, and the two ping-pong targets of the blur.
// All sizes are fixed; nothing follows the window.
#pragma once

#include <glad/gl.h>
#include <glm/glm.hpp>

constexpr int kHdrWidth = 1280;
constexpr int kHdrHeight = 960;

struct PointLightTargets {
    GLuint shadowWidth = 2000;
    GLuint shadowHeight = 2000;
    glm::vec3 lightPos = glm::vec3(0.0f, -2.7f, 0.0f);
    glm::vec3 lightColor = glm::vec3(1.0f);
    float farPlane = 25.0f;
    float nearPlane = 0.01f;
    GLuint depthCubemap = 0;
    GLuint depthCubemapFbo = 0;
    GLuint hdrFbo = 0;
    GLuint colorBuffers[2] = {0, 0};  // 0: scene, 1: bright parts
    GLuint pingpongFbos[2] = {0, 0};
    GLuint pingpongColorBuffers[2] = {0, 0};  // i belongs to pingpongFbos[i]
};

void initDepthCubemap(PointLightTargets& targets);
void initHdrTarget(PointLightTargets& targets);
// NOTE: leaves the second ping-pong target bound.
void initPingPongTargets(PointLightTargets& targets);
