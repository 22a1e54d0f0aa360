// Start-up, the frame and shutdown of the demo. The tools and the tests run the very same
// start-up and frame as the demo itself.
#pragma once

#include "Antialias.h"
#include "Camera.h"
#include "EnvironmentCapture.h"
#include "FramePasses.h"
#include "Programs.h"
#include "RenderTargets.h"
#include "Scene.h"
#include "Skybox.h"
#include "StartupSteps.h"
#include "UserFiles.h"

#include <functional>

struct GLFWwindow;
struct DemoOptions;

struct Demo {
    GLFWwindow* window = nullptr;
    Programs programs;
    Scene scene;
    SceneLists lists;
    PointLightTargets targets;
    Skybox skybox;
    EnvironmentProbe probe;
    AntialiasTarget antialias;
    UserFiles files;  // the user's figure and sky, when shown
    int fpsFrameCount = 0;
    // Where the composite draws: the window (0), or the frame's own target when the frame is
    // fitted to the window (FittedFrame.h).
    GLuint frameFbo = 0;
};

// Called after each pass of a frame; the overlay and the benchmark time passes through it.
using PassHook = std::function<void(Pass pass)>;

// The clock a frame reads: glfwGetTime in the demo; tour captures pass one frozen at the tour
// time, so that every read within a captured frame gives exactly that time.
using ClockQuery = std::function<double()>;

// Opens the window with its context: window library, window, the framebuffer-size, cursor,
// scroll and key callbacks, disabled cursor, GL loader, then the run-long GL state. On failure
// prints the reason and returns false; the demo then exits with -1. With debugContext the context
// is a debug one whose driver messages go to standard error (--gl-debug; see DriverMessages.h).
bool openWindow(Demo& demo, bool visible = true, bool debugContext = false);
// The window hints of the demo's context (3.3 core; hidden unless visible), for the next window
// made. The tests make theirs with the same, so they run in the state the demo runs in.
void hintCoreContext(bool visible);
// The GL state that holds for the whole run, set once on a new context: depth test, back-face
// culling and filtering across cube-map face edges.
void enableRunState();
// Loads everything the frame draws with, in this order: programs, models and their placement, the
// light and its depth cube map, the sky, the fixed sampler units, the probe, the built-in tour,
// the first FPS window, the HDR and ping-pong targets. afterStep is called as each step of
// kStartupSteps finishes.
void loadDemo(Demo& demo, const StartupHook& afterStep = nullptr);
// One frame up to presenting, on the clock given: FPS count, frame time, tour step, keys, light,
// then the passes of kPasses in order.
void renderFrame(Demo& demo, const ClockQuery& clock, const PassHook& afterPass = nullptr);
// The main view's projection: the camera's zoom as the vertical field of view, 4:3 whatever the
// window's size, near 0.1 and far 100.
glm::mat4 mainProjection(const Camera& viewer);
// Ends a frame: swap, swap interval 0, the frame's key presses forgotten, event polling; true when
// the window should close.
bool presentFrame(Demo& demo);
// The whole program: start-up, the frame loop, shutdown. Returns the exit status. Without
// options (DemoOptions{}) it is the demo as specified; the options only change its start and end.
int runDemo(const DemoOptions& options);

// The FPS count that opens each frame, on clock time t: prints "FPS: N" once a second while the
// print is on.
void countFrame(Demo& demo, double t);
