// The live environment probe: six 300x300 faces of the room rendered around the capture centre
// every frame, sampled on unit 2 by the mirror and glass figure.
#pragma once

#include "ModelDrawing.h"
#include "RenderTargets.h"
#include "Shader.h"
#include "Skybox.h"
#include "TextureUnits.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

struct EnvironmentProbe {
    GLuint cubemap = 0;
    GLuint framebuffer = 0;
    GLuint depthRenderbuffer = 0;
    int size = 300;
    int textureUnit = kProbeUnit;
    // The room's box in world space, against which a parallax-corrected lookup finds where a ray
    // from the figure meets the walls.
    glm::vec3 roomLow = glm::vec3(0.0f);
    glm::vec3 roomHigh = glm::vec3(0.0f);
};

// NOTE: pitch precedes yaw here, the reverse of the Camera.
struct FaceCamera {
    glm::vec3 position = glm::vec3(0.0f);
    float pitch = 0.0f;
    float yaw = 0.0f;
    float fov = 90.0f;
    float aspect = 1.0f;
    float near = 0.1f;
    float far = 100.0f;
    glm::mat4 projection = glm::mat4(1.0f);
    glm::mat4 view = glm::mat4(1.0f);
};

void createEnvironmentProbe(EnvironmentProbe& probe);
void captureEnvironment(const EnvironmentProbe& probe, const glm::vec3& centre,
                        const Shader& litShader, const ModelList& sceneObjects,
                        PointLightTargets targets, const Shader& skyboxShader, Skybox skybox);
// flip is the value of useReflection: the world up is (0, -1, 0) when it is true.
void updateFaceView(FaceCamera& faceCamera, bool flip);
