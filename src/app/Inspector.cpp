// The inspection keys and what they add to a frame. All of it hangs on the frame's pass hook, so
// the frame itself runs exactly as without it: the view and the overlay are drawn after the
// composite, over it, and the screenshot reads the back buffer before it is presented.
#include "Inspector.h"

#include "Bloom.h"
#include "Controls.h"
#include "FrameState.h"
#include "ProgramReload.h"
#include "Screenshot.h"
#include "TourCapture.h"

#include <GLFW/glfw3.h>

#include <cstring>
#include <ctime>

namespace {

// True once per press: when the key is down and was up at the last poll.
bool pressed(GLFWwindow* window, int key, bool& held) {
    const bool down = keyState(window, key) == GLFW_PRESS;
    const bool press = down && !held;
    held = down;
    return press;
}

ViewSources viewSources(const Demo& demo) {
    ViewSources sources;
    sources.scene = demo.targets.colorBuffers[0];
    sources.bright = demo.targets.colorBuffers[1];
    sources.lastBlur = lastBlurTexture(demo.targets);
    sources.exposure = kCompositeExposure;
    sources.depthCube = demo.targets.depthCubemap;
    sources.depthCubeSize = static_cast<int>(demo.targets.shadowWidth);
    sources.probeCube = demo.probe.cubemap;
    sources.probeSize = demo.probe.size;
    sources.probeTurned = !frameState.useReflection;
    return sources;
}

}  // namespace

Inspector startInspector(const DemoOptions& options) {
    Inspector inspector;
    inspector.overlayShown = options.overlayShown;
    inspector.view = options.view;
    inspector.screenshotFolder = kScreenshotFolder;
    return inspector;
}

void readInspectorKeys(Inspector& inspector, Demo& demo) {
    GLFWwindow* window = demo.window;
    if (pressed(window, GLFW_KEY_F1, inspector.overlayKeyHeld)) {
        inspector.overlayShown = !inspector.overlayShown;
        if (inspector.overlayShown) restartFrameTimes(inspector.overlay);
    }
    if (pressed(window, GLFW_KEY_F2, inspector.viewKeyHeld)) {
        const bool back = keyState(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
                          keyState(window, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS;
        inspector.view = stepView(inspector.view, back);
    }
    if (pressed(window, GLFW_KEY_F5, inspector.reloadKeyHeld)) reloadPrograms(demo.programs);
    if (pressed(window, GLFW_KEY_F12, inspector.screenshotKeyHeld))
        inspector.screenshotWanted = true;
}

void beginInspectedFrame(Inspector& inspector) {
    if (inspector.overlayShown) beginPassTimes(inspector.overlay.times);
}

PassHook inspectorHook(Inspector& inspector, const Demo& demo) {
    return [&inspector, &demo](const char* pass) {
        if (inspector.overlayShown) passTimed(inspector.overlay.times, pass);
        if (std::strcmp(pass, "composite") != 0) return;
        drawDebugView(inspector.debugView, inspector.view, viewSources(demo));
        if (inspector.overlayShown) drawOverlay(inspector.overlay, demo, inspector.view);
        if (inspector.screenshotWanted) {
            inspector.screenshotWanted = false;
            saveScreenshot(readWindowImage(kHdrWidth, kHdrHeight), inspector.screenshotFolder,
                           std::time(nullptr));
        }
    };
}

void closeInspector(Inspector& inspector) { closeOverlay(inspector.overlay); }
