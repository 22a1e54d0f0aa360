// The inspection keys and what they add to a frame. All of it hangs on the frame's pass hook, so
// the frame itself runs exactly as without it: the view, the overlay and the settings panel are
// drawn after the composite, over it. A screenshot draws them again into a target of its own
// rather than reading the window, which owns only what its size holds of the frame.
#include "Instruments.h"

#include "Antialias.h"
#include "Bloom.h"
#include "Controls.h"
#include "DebugMarkers.h"
#include "FrameState.h"
#include "OnScreenNote.h"
#include "ProgramReload.h"
#include "RenderSettings.h"
#include "Screenshot.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr float kNoteMargin = 24.0f;  // from the display's bottom edge
constexpr float kNoteAlpha = 0.75f;

// True once per press: when the key is down and was up at the last poll, or when the frame took a
// new press of it (released and pressed again since the last poll, which saw it down).
bool pressed(GLFWwindow* window, int key, bool& held) {
    const bool down = keyState(window, key) == GLFW_PRESS;
    const bool press = down && (!held || keyPress(window, key).made);
    held = down;
    return press;
}

int noKeyDown(GLFWwindow*, int) { return GLFW_RELEASE; }

// The key-state query in use before a slider took typed text.
KeyStateQuery keysBeforeTyping = nullptr;

// While a slider of the panel takes typed text, the keys are the text's: the demo's keys, the
// inspection keys and Escape read as up until the typing ends and the Enter or Escape that ended
// it is released, so that neither acts for the demo too.
void giveKeysToText(bool typing, GLFWwindow* window) {
    const bool resting = keyState == noKeyDown;
    if (typing && !resting) {
        keysBeforeTyping = keyState;
        keyState = noKeyDown;
    }
    const bool endingKeyDown = window != nullptr &&
                               (glfwGetKey(window, GLFW_KEY_ENTER) == GLFW_PRESS ||
                                glfwGetKey(window, GLFW_KEY_KP_ENTER) == GLFW_PRESS ||
                                glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS);
    if (!typing && resting && !endingKeyDown) keyState = keysBeforeTyping;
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

// The latest key's note, one line at the bottom middle of the display. Sized by its text rather
// than auto-resized, so it shows in the frame it first appears in.
void noteWindow(const std::string& note) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 text = ImGui::CalcTextSize(note.c_str());
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y - kNoteMargin), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowSize(
        ImVec2(text.x + 2.0f * style.WindowPadding.x, text.y + 2.0f * style.WindowPadding.y));
    ImGui::SetNextWindowBgAlpha(kNoteAlpha);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Note", nullptr, flags);
    ImGui::TextUnformatted(note.c_str());
    ImGui::End();
}

// The overlay and the panel, if shown, and the latest key's note while it lasts, over the bound
// framebuffer: as in the window, or laid out again for the 1280 x 960 frame (a screenshot's, which
// shows no note), then taking no input and counting no frame.
void drawUiWindows(Instruments& instruments, Demo& demo, bool frameSized) {
    Overlay& overlay = instruments.overlay;
    SettingsPanel& panel = instruments.panel;
    const std::string note = frameSized ? "" : noteAt(glfwGetTime());
    if (!instruments.display.overlayShown && !panel.open && note.empty()) return;
    if (instruments.display.overlayShown && !frameSized) recordFrameTime(overlay);
    UiFrame frame;
    frame.firstLayout =
        (instruments.display.overlayShown && !overlay.laidOut) || (panel.open && !panel.laidOut);
    frame.mouse = panel.open && !frameSized;
    frame.frameSized = frameSized;
    SettingPlaces places{&demo, &instruments.display};
    startUi(instruments.ui, demo.window);
    // One group for frame debuggers: the overlay and the panel are windows of one ImGui draw.
    beginDebugGroup("overlay and settings panel");
    drawUi(instruments.ui, frame, [&] {
        if (instruments.display.overlayShown) {
            const OverlayRect rect = overlayWindows(overlay, demo, instruments.display.view);
            if (!frameSized) overlay.rect = rect;
        }
        if (!note.empty()) noteWindow(note);
        if (!panel.open) return;
        SettingsPanel laidOut = panel;
        settingsPanelWindow(laidOut, places);
        if (!frameSized) panel = laidOut;
    });
    endDebugGroup();
    overlay.laidOut = overlay.laidOut || instruments.display.overlayShown;
    panel.laidOut = panel.laidOut || panel.open;
}

// The composite, the view, the overlay and the panel of this frame drawn again, as in a 1280 x 960
// window.
FrameImage screenshotImage(Instruments& instruments, Demo& demo) {
    return drawScreenshotImage(instruments.screenshotTarget, [&instruments, &demo] {
        // The composite's flag names the ping-pong target the blur wrote last.
        const bool horizontal =
            lastBlurTexture(demo.targets) == demo.targets.pingpongColorBuffers[0];
        // NOTE: llvmpipe keeps the window's gl_FragCoord orientation for a program drawn again
        // into a framebuffer object with no other program drawn in between, and the last pass
        // that drew into the window (the composite, or with anti-aliasing its pass), which reads
        // its input at gl_FragCoord, comes out upside down. One quad of another program drawn
        // first, which that pass covers, sets it right.
        GLint screenshotFbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenshotFbo);
        const bool antialiased =
            renderSettings.antialiasing && antialiasProgramReady(demo.programs);
        if (antialiased) {
            // The composite draws into the anti-aliasing target here as in the frame.
            bindAntialiasInput(demo.antialias);
            composeBloom(demo.programs.BloomShader, demo.targets, horizontal,
                         renderSettings.exposure);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenshotFbo));
        }
        activate(demo.programs.BlurShader);
        renderQuad();
        if (antialiased)
            antialiasPicture(demo.programs.AntialiasShader, demo.antialias,
                             static_cast<GLuint>(screenshotFbo));
        else
            composeBloom(demo.programs.BloomShader, demo.targets, horizontal,
                         renderSettings.exposure);
        drawDebugView(instruments.debugView, instruments.display.view, viewSources(demo));
        drawUiWindows(instruments, demo, true);
    });
}

// What each inspection key does, once per press.
void instrumentKeyPressed(InstrumentAction action, Instruments& instruments, Demo& demo) {
    GLFWwindow* window = demo.window;
    switch (action) {
        case InstrumentAction::Overlay:
            instruments.display.overlayShown = !instruments.display.overlayShown;
            if (instruments.display.overlayShown) restartFrameTimes(instruments.overlay);
            showNote(instruments.display.overlayShown ? "overlay on" : "overlay off",
                     glfwGetTime());
            break;
        case InstrumentAction::View: {
            // Either Shift as it was at the press; as it is now for a key down without a counted
            // press (a scripted keyboard's).
            const KeyPress press = keyPress(window, GLFW_KEY_F2);
            const bool back = press.made ? press.leftShift || press.rightShift
                                         : keyState(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
                                               keyState(window, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS;
            instruments.display.view = stepView(instruments.display.view, back);
            showNote(std::string("view: ") + viewTitle(instruments.display.view), glfwGetTime());
            break;
        }
        case InstrumentAction::Panel:
            toggleSettingsPanel(instruments.panel, instruments.ui, window);
            showNote(instruments.panel.open ? "settings panel open" : "settings panel closed",
                     glfwGetTime());
            break;
        case InstrumentAction::Reload: {
            const int kept = reloadPrograms(demo.programs);
            showNote(kept == 0 ? "shaders reloaded"
                               : "shaders reloaded: " + std::to_string(kept) +
                                     " kept their previous version (see the console)",
                     glfwGetTime());
            break;
        }
        case InstrumentAction::Screenshot: instruments.screenshotWanted = true; break;
    }
}

}  // namespace

Instruments startInstruments() {
    Instruments instruments;
    instruments.screenshotFolder = resolvedScreenshotFolder();
    return instruments;
}

void readInstrumentKeys(Instruments& instruments, Demo& demo) {
    giveKeysToText(uiTakesText(instruments.ui), demo.window);
    for (int i = 0; i < kInstrumentKeyCount; ++i) {
        const InstrumentKey& row = kInstrumentKeys[i];
        if (pressed(demo.window, row.key, instruments.keyHeld[i]))
            instrumentKeyPressed(row.action, instruments, demo);
    }
}

void beginInstrumentedFrame(Instruments& instruments, Demo& demo) {
    if (instruments.display.overlayShown) beginPassTimes(instruments.overlay.times);
    demo.frameFbo = instruments.display.fitToWindow ? fittedFrameTarget(instruments.fitted) : 0;
}

PassHook instrumentsHook(Instruments& instruments, Demo& demo) {
    return [&instruments, &demo](Pass pass) {
        if (instruments.display.overlayShown) passTimed(instruments.overlay.times, pass);
        if (pass != kLastPass) return;
        drawDebugView(instruments.debugView, instruments.display.view, viewSources(demo));
        if (demo.frameFbo != 0) showFittedFrame(instruments.fitted, demo.window);
        drawUiWindows(instruments, demo, false);
        if (instruments.screenshotWanted) {
            instruments.screenshotWanted = false;
            const std::string saved =
                saveScreenshot(screenshotImage(instruments, demo), instruments.screenshotFolder,
                               std::time(nullptr));
            showNote(saved.empty()
                         ? "screenshot not saved (see the console)"
                         : "screenshot saved: " + std::filesystem::path(saved).filename().string(),
                     glfwGetTime());
        }
    };
}

FrameImage frameImage(Instruments& instruments, Demo& demo) {
    return screenshotImage(instruments, demo);
}

void closeInstruments(Instruments& instruments) {
    giveKeysToText(false, nullptr);
    closeOverlay(instruments.overlay);
    instruments.panel.laidOut = false;
    closeUi(instruments.ui);
}
