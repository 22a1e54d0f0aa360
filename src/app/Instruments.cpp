// The inspection keys and what they add to a frame. All of it hangs on the frame's pass hook, so
// the frame itself runs exactly as without it: the view, the overlay and the settings panel are
// drawn after the composite, over it. A screenshot draws them again into a target of its own
// rather than reading the window, which owns only what its size holds of the frame.
#include "Instruments.h"

#include "Bloom.h"
#include "Controls.h"
#include "FrameState.h"
#include "ProgramReload.h"
#include "RenderSettings.h"
#include "Screenshot.h"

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
    sources.exposure = renderSettings.exposure;
    sources.depthCube = demo.targets.depthCubemap;
    sources.depthCubeSize = static_cast<int>(demo.targets.shadowWidth);
    sources.probeCube = demo.probe.cubemap;
    sources.probeSize = demo.probe.size;
    sources.probeTurned = !frameState.useReflection;
    return sources;
}

// The composite, the view, the overlay and the panel of this frame drawn again, as in a 1280 x 960
// window.
FrameImage screenshotImage(Instruments& instruments, const Demo& demo) {
    return drawScreenshotImage(instruments.screenshotTarget, [&instruments, &demo] {
        // The composite's flag names the ping-pong target the blur wrote last.
        const bool horizontal =
            lastBlurTexture(demo.targets) == demo.targets.pingpongColorBuffers[0];
        // NOTE: llvmpipe keeps the window's gl_FragCoord orientation for a program drawn again
        // into a framebuffer object with no other program drawn in between, and the composite,
        // which reads the scene at gl_FragCoord, comes out upside down. One quad of another
        // program drawn first, which the composite covers, sets it right.
        activate(demo.programs.BlurShader);
        renderQuad();
        composeBloom(demo.programs.BloomShader, demo.targets, horizontal, renderSettings.exposure);
        drawDebugView(instruments.debugView, instruments.view, viewSources(demo));
        if (instruments.overlayShown)
            drawOverlayOnFrame(instruments.overlay, demo, instruments.view);
        drawSettingsPanelOnFrame(instruments.panel);
    });
}

}  // namespace

Instruments startInstruments(const DemoOptions& options) {
    Instruments instruments;
    instruments.overlayShown = options.overlayShown;
    instruments.view = options.view;
    instruments.screenshotFolder = resolvedScreenshotFolder();
    return instruments;
}

void readInstrumentKeys(Instruments& instruments, Demo& demo) {
    GLFWwindow* window = demo.window;
    if (pressed(window, GLFW_KEY_F1, instruments.overlayKeyHeld)) {
        instruments.overlayShown = !instruments.overlayShown;
        if (instruments.overlayShown) restartFrameTimes(instruments.overlay);
    }
    if (pressed(window, GLFW_KEY_F2, instruments.viewKeyHeld)) {
        const bool back = keyState(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
                          keyState(window, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS;
        instruments.view = stepView(instruments.view, back);
    }
    if (pressed(window, GLFW_KEY_F3, instruments.panelKeyHeld))
        toggleSettingsPanel(instruments.panel, window);
    if (pressed(window, GLFW_KEY_F5, instruments.reloadKeyHeld)) reloadPrograms(demo.programs);
    if (pressed(window, GLFW_KEY_F12, instruments.screenshotKeyHeld))
        instruments.screenshotWanted = true;
}

void beginInstrumentedFrame(Instruments& instruments) {
    if (instruments.overlayShown) beginPassTimes(instruments.overlay.times);
}

PassHook instrumentsHook(Instruments& instruments, Demo& demo) {
    return [&instruments, &demo](const char* pass) {
        if (instruments.overlayShown) passTimed(instruments.overlay.times, pass);
        if (std::strcmp(pass, passName(Pass::Composite)) != 0) return;
        drawDebugView(instruments.debugView, instruments.view, viewSources(demo));
        if (instruments.overlayShown) drawOverlay(instruments.overlay, demo, instruments.view);
        SettingPlaces places{&demo, &instruments};
        drawSettingsPanel(instruments.panel, places, demo.window);
        if (instruments.screenshotWanted) {
            instruments.screenshotWanted = false;
            saveScreenshot(screenshotImage(instruments, demo), instruments.screenshotFolder,
                           std::time(nullptr));
        }
    };
}

void closeInstruments(Instruments& instruments) {
    closeOverlay(instruments.overlay);
    closeSettingsPanel(instruments.panel);
}
