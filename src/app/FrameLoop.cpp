// One frame of the demo, read top to bottom as the list of its passes: clock and FPS count, camera
// step, keyboard, light animation, then shadow, capture, lit scene, light cube, figure, sky,
// bloom blur, composite and anti-aliasing (a pass that does nothing while the setting is off).
//
// Passes do not restore the framebuffer, viewport, clear colour or program they leave, and some
// later steps rely on what an earlier one left; each such line below says what it relies on.
#include "Antialias.h"
#include "Bloom.h"
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "DebugMarkers.h"
#include "Demo.h"
#include "EnvironmentCapture.h"
#include "FigurePass.h"
#include "FramePasses.h"
#include "KeyPresses.h"
#include "FrameState.h"
#include "LightSourcePass.h"
#include "LitScenePass.h"
#include "RenderSettings.h"
#include "ShadowPass.h"
#include "Skybox.h"
#include "TourClock.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iostream>

FrameState frameState;

namespace {

constexpr float kMainAspect = 1.3333334f;  // 4:3, whatever the window's size
constexpr float kMainNear = 0.1f;
constexpr float kMainFar = 100.0f;
constexpr float kLightSwing = 2.5f;
constexpr float kLightCubeScale = 0.1f;

// Red and green cycle within 0.5 to 1.0 over about 31 seconds; blue stays at 0.5.
glm::vec3 animatedLightColor(double t) {
    return glm::vec3(static_cast<float>((std::sin(t / 5.0) + 1.0) * 0.25 + 0.5),
                     static_cast<float>((std::cos(t / 5.0) + 1.0) * 0.25 + 0.5), 0.5f);
}

// Each pass is one debug group, named as in kPasses, for frame debuggers; the hook runs after the
// group closes, so what it draws (the views, the overlay) is not counted in the pass.
void passBegins(Pass pass) { beginDebugGroup(passName(pass)); }

void passDone(const PassHook& afterPass, Pass pass) {
    endDebugGroup();
    if (afterPass) afterPass(pass);
}

}  // namespace

void countFrame(Demo& demo, double t) {
    if (!frameState.showFps) return;
    ++demo.fpsFrameCount;
    if (t - frameState.fpsWindowStart >= 1.0) {
        std::cout << "FPS: " << demo.fpsFrameCount << std::endl;
        demo.fpsFrameCount = 0;
        // Advancing by exactly one second lets a stalled window catch up one second per frame.
        frameState.fpsWindowStart += 1.0;
    }
}

void renderFrame(Demo& demo, const ClockQuery& clock, const PassHook& afterPass) {
    countFrame(demo, clock());

    const float frameStart = static_cast<float>(clock());
    frameState.frameTime = frameStart - frameState.lastFrameStart;
    frameState.lastFrameStart = frameStart;

    if (frameState.playCameraPath) advanceTour(camera, frameState.frameTime);
    processInput(demo.window);

    const double t = animationTime(clock());
    if (tourControls.animateLightPosition)
        demo.targets.lightPos.z = static_cast<float>(std::sin(t) * kLightSwing);
    setPlacement(demo.scene.lightCube, demo.targets.lightPos, glm::vec3(kLightCubeScale));
    if (frameState.animateLightColor) demo.targets.lightColor = animatedLightColor(t);

    // Clears what the last frame left bound: the window (in the first frame, the ping-pong
    // target that start-up left bound).
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 projection = mainProjection(camera);
    const glm::mat4 view = viewMatrix(camera);
    // Specular anti-aliasing is the lit program's second form, built when first asked for.
    const Shader litShader = litProgram(demo.programs, renderSettings.specularAntialiasing);
    const Programs& programs = demo.programs;
    const Scene& scene = demo.scene;
    const SceneLists& lists = demo.lists;

    passBegins(Pass::Shadow);
    renderShadowCubemap(demo.targets, programs.PointLightShader, lists.shadowCasters,
                        lists.twoSidedShadowCasters);
    passDone(afterPass, Pass::Shadow);
    // The shadow pass leaves its depth target bound; the capture starts from the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Draws with "useNormalMapping" as the previous frame's lit pass left it (1; 0 in the first
    // frame), and leaves the clear colour white (see the NOTE in EnvironmentCapture.cpp).
    passBegins(Pass::Capture);
    captureEnvironment(demo.probe, frameState.captureCenter, litShader,
                       lists.captureObjects, demo.targets, programs.SkyboxShader, demo.skybox);
    passDone(afterPass, Pass::Capture);

    passBegins(Pass::Lit);
    // Cleared with the capture's white; the sky later fills only where depth is still cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, demo.targets.hdrFbo);
    glViewport(0, 0, kHdrWidth, kHdrHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderLitScene(litShader, view, projection, demo.targets,
                   lists.plainModels, lists.normalMappedModels);
    passDone(afterPass, Pass::Lit);
    passBegins(Pass::Light);
    renderLightSource(programs.LightModelShader, projection, view, demo.targets, scene.lightCube);
    passDone(afterPass, Pass::Light);
    passBegins(Pass::Figure);
    renderEnvironmentMapped(demo.probe, programs.ReflectionShader, programs.RefractionShader,
                            projection, view, camera, scene.nanosuit);
    passDone(afterPass, Pass::Figure);
    passBegins(Pass::Sky);
    renderSkybox(programs.SkyboxShader, camera, projection, demo.skybox);
    passDone(afterPass, Pass::Sky);

    passBegins(Pass::Blur);
    // The blur starts from the window's framebuffer, as every pass that binds its own targets
    // does. Neither it nor the composite sets a viewport: both draw at the lit pass's 1280x960,
    // whatever the window's size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    bool horizontal = true;
    bool firstIteration = true;
    blurBrightParts(programs.BlurShader, demo.targets, horizontal, firstIteration);
    passDone(afterPass, Pass::Blur);
    passBegins(Pass::Composite);
    // Bound again: the blur leaves its last ping-pong target bound, and the composite draws into
    // whatever is bound (clearing it with the capture's white first): the window, unless the
    // frame is fitted to it, or with anti-aliasing the 8-bit picture that the last pass smooths
    // into the window or the fitted frame.
    glBindFramebuffer(GL_FRAMEBUFFER, demo.frameFbo);
    const bool antialiased = renderSettings.antialiasing && antialiasProgramReady(demo.programs);
    if (antialiased) bindAntialiasInput(demo.antialias);
    composeBloom(programs.BloomShader, demo.targets, horizontal, renderSettings.exposure);
    passDone(afterPass, Pass::Composite);
    // Off, the pass does nothing and opens no group; its hook still runs, as after every pass.
    if (antialiased) {
        passBegins(Pass::Antialias);
        antialiasPicture(programs.AntialiasShader, demo.antialias, demo.frameFbo);
        endDebugGroup();
    }
    if (afterPass) afterPass(Pass::Antialias);
}

glm::mat4 mainProjection(const Camera& viewer) {
    return glm::perspective(viewer.zoom * kDegreesToRadians, kMainAspect, kMainNear, kMainFar);
}

bool presentFrame(Demo& demo) {
    glfwSwapBuffers(demo.window);
    glfwSwapInterval(0);
    forgetKeyPresses();
    glfwPollEvents();
    return glfwWindowShouldClose(demo.window);
}
