// The live environment probe: every frame the room, its furniture, the man and the sky are drawn
// six times from the capture centre into a 300x300 cube map that the mirror and glass figure
// samples on unit 2.
//
// The face frames come from pitch and yaw through the fly camera's formulas with a world up of
// (0, -1, 0) while reflecting (the usual cube-map face orientation) and (0, 1, 0) while refracting
// (every face turned by 180 degrees about its viewing direction; the refraction shader undoes the
// turn). At +-Y the front is parallel to the world up; the float cosine of 90 degrees is a tiny
// negative number, not zero, and that keeps the cross product from degenerating. The arithmetic
// therefore has to stay in single precision.
//
// The faces are 8-bit, so the lit and sky programs write them through the probe's encoding
// ("encodeForProbe" 1; shaders/common/probeEncoding.glsl says how and why); the figure decodes
// it, and the lit and sky passes switch their programs back to linear output.
#include "EnvironmentCapture.h"

#include "Camera.h"
#include "DebugMarkers.h"
#include "FrameState.h"
#include "LitScenePass.h"
#include "TextureUnits.h"
#include "Textures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

struct FaceAngles {
    float pitch;
    float yaw;
    const char* group;  // the face's debug group
};

// In cube-map face order: +X, -X, +Y, -Y, +Z, -Z.
constexpr FaceAngles kFaceAngles[6] = {
    {0.0f, 0.0f, "face +X"},    {0.0f, 180.0f, "face -X"}, {90.0f, -90.0f, "face +Y"},
    {-90.0f, -90.0f, "face -Y"}, {0.0f, 90.0f, "face +Z"},  {0.0f, -90.0f, "face -Z"},
};

void renderCaptureFace(const Shader& litShader, const ModelList& sceneObjects,
                       const PointLightTargets& targets, const glm::mat4& view,
                       const glm::mat4& projection, const Shader& skyboxShader,
                       const Skybox& skybox, const glm::vec3& eye) {
    // "useNormalMapping" is left as the lit scene pass set it last.
    applyLighting(litShader, view, projection, targets, eye, true);
    drawModels(litShader, sceneObjects);

    // The full view, translation included: the sky cube is so large that the few units between
    // the capture centre and the origin do not show.
    drawSky(skyboxShader, view, projection, true, skybox);
}

}  // namespace

void createEnvironmentProbe(EnvironmentProbe& probe) {
    probe.size = 300;
    probe.textureUnit = kProbeUnit;

    glActiveTexture(textureUnit(probe.textureUnit));
    glGenTextures(1, &probe.cubemap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, probe.cubemap);
    labelObject(GL_TEXTURE, probe.cubemap, "probe");
    for (GLenum i = 0; i < 6; ++i) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGB, probe.size, probe.size, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    setCubemapSampling();
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

    glGenFramebuffers(1, &probe.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, probe.framebuffer);
    labelObject(GL_FRAMEBUFFER, probe.framebuffer, "probe");
    glDrawBuffer(GL_COLOR_ATTACHMENT0);

    glGenRenderbuffers(1, &probe.depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, probe.depthRenderbuffer);
    labelObject(GL_RENDERBUFFER, probe.depthRenderbuffer, "probe depth");
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, probe.size, probe.size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              probe.depthRenderbuffer);
}

void captureEnvironment(const EnvironmentProbe& probe, const glm::vec3& centre,
                        const Shader& litShader, const ModelList& sceneObjects,
                        PointLightTargets targets, const Shader& skyboxShader, Skybox skybox) {
    // One value for all six faces, so a toggle never leaves the cube half turned.
    const bool flip = frameState.useReflection;

    FaceCamera faceCamera;
    faceCamera.position = centre;

    glBindFramebuffer(GL_FRAMEBUFFER, probe.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, probe.depthRenderbuffer);
    glViewport(0, 0, probe.size, probe.size);

    for (GLenum i = 0; i < 6; ++i) {
        beginDebugGroup(kFaceAngles[i].group);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, probe.cubemap, 0);
        faceCamera.pitch = kFaceAngles[i].pitch;
        faceCamera.yaw = kFaceAngles[i].yaw;
        faceCamera.projection = glm::perspective(
            faceCamera.fov * kDegreesToRadians, faceCamera.aspect, faceCamera.near, faceCamera.far);
        updateFaceView(faceCamera, flip);

        // NOTE: the white clear colour stays in force for the rest of the frame: the HDR target
        // and the composite's framebuffer are cleared white too. Only the sky's GL_LEQUAL fill of
        // untouched depth hides it in the HDR target, and the composite's quad covers its
        // 1280 x 960; a larger window shows it beyond that.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderCaptureFace(litShader, sceneObjects, targets, faceCamera.view, faceCamera.projection,
                          skyboxShader, skybox, centre);
        endDebugGroup();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void updateFaceView(FaceCamera& faceCamera, bool flip) {
    const glm::vec3 worldUp(0.0f, flip ? -1.0f : 1.0f, 0.0f);
    const float p = faceCamera.pitch * kDegreesToRadians;
    const float y = faceCamera.yaw * kDegreesToRadians;
    const glm::vec3 front = glm::normalize(
        glm::vec3(std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)));
    const glm::vec3 right = glm::normalize(glm::cross(front, worldUp));
    const glm::vec3 up = glm::normalize(glm::cross(right, front));
    faceCamera.view = glm::lookAt(faceCamera.position, faceCamera.position + front, up);
}
