// Deterministic tour frames. The tour is posed one frame short of the tour time (see
// poseAtTourTime); the last step is the frame's own, of one 30th of a second, read from a clock
// frozen at the tour time.
#include "TourCapture.h"

#include "RenderTargets.h"
#include "TourClock.h"

#include <GLFW/glfw3.h>

void renderWarmUpFrame(Demo& demo) {
    poseAtTourTime(0.0);
    renderFrame(demo, glfwGetTime);
    presentFrame(demo);
}

void drawTourFrame(Demo& demo, double tourTime, const PassHook& afterPass,
                   const PoseHook& afterPose) {
    poseAtTourTime(tourTime);
    if (afterPose) afterPose();
    const ClockQuery frozen = [tourTime] { return tourTime; };
    renderFrame(demo, frozen, afterPass);
}

FrameImage renderTourFrame(Demo& demo, double tourTime, const PassHook& afterPass,
                           const PoseHook& afterPose) {
    drawTourFrame(demo, tourTime, afterPass, afterPose);
    return readWindowImage(kHdrWidth, kHdrHeight);
}
