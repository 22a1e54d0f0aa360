// Start-up and shutdown: the window and its 3.3 core context, then every program, model, target,
// the sky and the probe, in a fixed order, before the first frame. Only the window library, the
// window and the GL loader can end the program; every later failure is printed and start-up
// carries on with what it has.
#include "Camera.h"
#include "CameraPath.h"
#include "Demo.h"
#include "DemoFiles.h"
#include "DriverMessages.h"
#include "DroppedFiles.h"
#include "FittedFrame.h"
#include "FrameState.h"
#include "Instruments.h"
#include "KeyPresses.h"
#include "Options.h"
#include "RenderDocCapture.h"
#include "Settings.h"

#include "Platform.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

void onFramebufferSize(GLFWwindow*, int width, int height) { glViewport(0, 0, width, height); }

// VANTORRICK_GL_FORWARD_COMPATIBLE=1 in the environment, for tests only.
bool forwardCompatibleContextAsked() {
    const char* asked = std::getenv("VANTORRICK_GL_FORWARD_COMPATIBLE");
    return asked != nullptr && std::string(asked) == "1";
}

// RenderDoc wrote the capture of frame at written, under a name of this run's own; it takes the
// name RenderDoc would have given it, ownStem with "_frame<N>.rdc", or the next free one, and one
// line says where it went.
void reportRenderDocCapture(const std::string& written, const std::string& ownStem, long frame) {
    if (written.empty()) {
        std::cerr << "vantorrick: RenderDoc wrote no capture" << std::endl;
        return;
    }
    const std::filesystem::path own(ownStem);
    std::filesystem::path path;
    std::string error;
    if (moveToNextFreeName(written, own.parent_path(),
                           own.filename().string() + "_frame" + std::to_string(frame), ".rdc",
                           path, error))
        std::cout << "RenderDoc capture: " << path.string() << std::endl;
    else
        std::cerr << "vantorrick: the RenderDoc capture stays at " << written << ": " << error
                  << std::endl;
}

// The setting choices ask for the frame fitted to the window (present=fit, the last one given).
bool fitAsked(const std::vector<SettingChoice>& choices) {
    bool fit = false;
    for (const SettingChoice& choice : choices)
        if (std::string(kSettings[choice.index].name) == "present") fit = choice.value.choice == 1;
    return fit;
}

}  // namespace

bool openWindow(Demo& demo, bool visible, bool debugContext) {
    keepInputLibraryLoaded();
    if (!glfwInit()) {
        std::cout << "Failed to initialize GLFW\n" << std::endl;
        return false;
    }
    hintCoreContext(visible);
    if (debugContext) hintDebugContext();

    demo.window = glfwCreateWindow(kHdrWidth, kHdrHeight, "Vantorrick", nullptr, nullptr);
    if (demo.window == nullptr) {
        std::cout << "Failed to create GLFW window" << std::endl;
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(demo.window);
    glfwSetFramebufferSizeCallback(demo.window, onFramebufferSize);
    glfwSetCursorPosCallback(demo.window, onCursorPos);
    glfwSetScrollCallback(demo.window, onScroll);
    glfwSetWindowFocusCallback(demo.window, onWindowFocus);
    glfwSetWindowIconifyCallback(demo.window, onWindowIconify);
    glfwSetCursorEnterCallback(demo.window, onCursorEnter);
    glfwSetKeyCallback(demo.window, onKey);
    glfwSetDropCallback(demo.window, onDrop);
    glfwSetInputMode(demo.window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);

    // glad 2 reports success as the loaded GL version, 0 on failure.
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::cout << "Failed to initialize GLAD" << std::endl;
        return false;
    }
    if (debugContext) printDriverMessages();
    enableRunState();
    return true;
}

void hintCoreContext(bool visible) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    // A test run may ask for the forward-compatible context macOS insists on, so that a call such
    // a context lacks fails on Linux too and not first on a Mac.
    if (forwardCompatibleContextRequired() || forwardCompatibleContextAsked())
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    // The fixed 1280x960 composite fills the window on a Retina screen only in screen units;
    // other systems ignore the hint.
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_FALSE);
}

void enableRunState() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Filter across cube-map face edges: the sky, the probe and the shadow lookups would show
    // seams along the cube's edges otherwise.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

void loadDemo(Demo& demo, const StartupHook& afterStep) {
    auto stepDone = [&](StartupStep step) {
        if (afterStep) afterStep(step);
    };
    demo.programs = buildPrograms();
    stepDone(StartupStep::Programs);
    importScene(demo.scene);
    placeScene(demo.scene);
    demo.lists = sceneLists(demo.scene);
    stepDone(StartupStep::Models);

    demo.targets = PointLightTargets{};
    initDepthCubemap(demo.targets);
    stepDone(StartupStep::ShadowMap);

    initSkyboxCube(demo.skybox);
    loadSkyboxCubemap(demo.skybox);
    stepDone(StartupStep::Sky);

    setSamplerUnits(demo.programs);

    createEnvironmentProbe(demo.probe);
    modelBounds(demo.scene.room, demo.probe.roomLow, demo.probe.roomHigh);
    setBuiltInPath(camera);

    frameState.fpsWindowStart = glfwGetTime();
    demo.fpsFrameCount = 0;

    initHdrTarget(demo.targets);
    initPingPongTargets(demo.targets);
    stepDone(StartupStep::Targets);
}

int runDemo(const DemoOptions& given) {
    // First: connecting may start the program again.
    RenderDoc renderDoc;
    if (given.renderDocFrame != 0 && !connectRenderDoc(renderDoc)) {
        std::cerr << "vantorrick: --renderdoc-frame needs RenderDoc's library: install the Debian "
                     "package "
                  << kRenderDocPackage << std::endl;
        return 2;
    }
    DemoOptions options = given;
    // Enter names a file from where the user started the demo, whatever folder it works from.
    if (!options.recordFile.empty())
        options.recordFile = std::filesystem::absolute(options.recordFile).string();
    const std::string folderLine = chooseDemoFolder(executablePath().parent_path());
    if (!folderLine.empty()) std::cerr << folderLine << std::endl;
    // With settings, the window stays hidden until they are known to be possible on this driver
    // and, for present=fit, it has the size the screen allows: a mistake shows no window.
    const bool checkFirst = !options.settings.empty();
    Demo demo;
    if (!openWindow(demo, !checkFirst, options.glDebug)) return -1;
    // What the driver has is known only now; a setting it cannot honour is a command-line mistake.
    std::string unavailable;
    if (!settingsAvailable(options.settings, unavailable)) {
        std::cerr << "vantorrick: " << unavailable << std::endl;
        glfwTerminate();
        return 2;
    }
    if (checkFirst) {
        if (fitAsked(options.settings)) fitWindowToScreen(demo.window);
        glfwShowWindow(demo.window);
    }
    loadDemo(demo);
    startAsAsked(options);
    Instruments instruments = startInstruments();
    SettingPlaces places{&demo, &instruments.display};
    applySettings(options.settings, places);
    const PassHook inspect = instrumentsHook(instruments, demo);
    std::string ownCaptureStem;
    if (options.renderDocFrame != 0) {
        ownCaptureStem = renderDocCaptureStem(renderDoc);
        setRenderDocCaptureStem(
            renderDoc, privateCaptureStem(std::filesystem::path(ownCaptureStem).parent_path()));
    }
    long frames = 0;
    if (!glfwWindowShouldClose(demo.window)) {
        do {
            useDroppedFiles(demo);
            readInstrumentKeys(instruments, demo);
            beginInstrumentedFrame(instruments, demo);
            const bool captured = frames + 1 == options.renderDocFrame;
            if (captured) beginRenderDocCapture(renderDoc);
            renderFrame(demo, glfwGetTime, inspect);
            ++frames;
            const bool closing = presentFrame(demo);
            if (captured)
                reportRenderDocCapture(endRenderDocCapture(renderDoc), ownCaptureStem, frames);
            if (closing) break;
        } while (frames != options.frameLimit);
    }
    if (options.renderDocFrame > frames)
        std::cerr << "vantorrick: --renderdoc-frame " << options.renderDocFrame
                  << ": the demo ended after " << frames << " frame" << (frames == 1 ? "" : "s")
                  << ", so frame " << options.renderDocFrame
                  << " never came and nothing was captured" << std::endl;
    closeInstruments(instruments);
    glfwTerminate();
    return 0;
}
