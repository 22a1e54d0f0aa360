// The tour's clock. The pause keeps its own account of the time it has held the animation still
// rather than touching the window library's clock, which the frame times, the FPS count and the
// tests' scripted clock all read; only a seek or a pose jumps that clock, and then moves the values
// measured from it along.
#include "TourClock.h"

#include "CameraPath.h"
#include "FrameState.h"

#include <GLFW/glfw3.h>

#include <algorithm>

TourControls tourControls;

namespace {

// A pose leaves one frame of this length for the frame that draws it.
constexpr double kLastStep = 1.0 / 30.0;
constexpr float kMaxPathStep = 1.0f;

}  // namespace

double animationTime(double t) {
    return tourControls.paused ? tourControls.heldAt : t - tourControls.lost;
}

void pauseTour(double t) {
    if (tourControls.paused) return;
    tourControls.heldAt = animationTime(t);
    tourControls.paused = true;
}

void resumeTour(double t) {
    if (!tourControls.paused) return;
    tourControls.lost = t - tourControls.heldAt;
    tourControls.paused = false;
}

void advanceTour(Camera& viewer, float frameTime) {
    if (tourControls.paused) return;
    playPath(viewer, frameTime, tourControls.speed);
}

void jumpClock(double t, double lastStep) {
    glfwSetTime(t);
    frameState.lastFrameStart = static_cast<float>(t - lastStep);
    frameState.fpsWindowStart = t;
}

void poseAtTourTime(double tourTime) {
    camera.pathTime = 0.0f;
    camera.pathSegment = -1;
    frameState.useReflection = !tourControls.glassAtStart;
    spareKeyframeFlag = false;
    frameState.playCameraPath = true;

    const double lastStep = std::min(tourTime, kLastStep);
    float remaining = static_cast<float>(tourTime - lastStep);
    while (remaining > 0.0f) {
        const float step = std::min(remaining, kMaxPathStep);
        playPath(camera, step, 1.0f);
        remaining -= step;
    }
    jumpClock(tourTime, lastStep);
}

void seekTour(double tourTime) {
    const bool playing = frameState.playCameraPath;
    poseAtTourTime(tourTime);
    // The capture's frame takes its last step itself; taken here, the pose is the capture's
    // whether the tour then plays, is paused or is off.
    const float frameStart = static_cast<float>(tourTime);
    playPath(camera, frameStart - frameState.lastFrameStart, 1.0f);
    frameState.lastFrameStart = frameStart;
    frameState.playCameraPath = playing;
    tourControls.lost = 0.0;
    tourControls.heldAt = tourTime;
}

void setFreeFlight(bool on) {
    // A step of no length poses the camera where the tour is.
    if (on) playPath(camera, 0.0f, 1.0f);
    frameState.playCameraPath = !on;
}

float tourLength() { return pathLength(camera); }

void setTourStartFigure(bool glass) {
    if (glass == tourControls.glassAtStart) return;
    tourControls.glassAtStart = glass;
    frameState.useReflection = !frameState.useReflection;
}

FigureSwitch nextFigureSwitch(const Camera& viewer) {
    FigureSwitch next;
    const int count = static_cast<int>(viewer.pathFlags.size());
    // A keyframe switches the figure when its flag is the figure's own; entering it flips it.
    for (int step = 1; step <= count; ++step) {
        const int k = (viewer.pathSegment + step) % count;
        if (&viewer.pathFlags[k].get() != &frameState.useReflection) continue;
        next.coming = true;
        next.toGlass = frameState.useReflection;
        next.tourTime = k == 0 ? 0.0f : viewer.pathEndTimes[k - 1];
        break;
    }
    return next;
}
