// Pause, seek and speed of the tour. The pause keeps its own account of the time it has held the
// animation still rather than touching the window library's clock, which the frame times, the FPS
// count and the tests' scripted clock all read.
#include "TourControls.h"

#include "CameraPath.h"
#include "FrameState.h"
#include "TourCapture.h"

TourControls tourControls;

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

void advanceTour(Camera& viewer) {
    if (tourControls.paused) return;
    // NOTE: at speed 1 the product is the frame time itself, bit for bit.
    const float frameTime = frameState.frameTime;
    frameState.frameTime = frameTime * tourControls.speed;
    updatePath(viewer);
    frameState.frameTime = frameTime;
}

void seekTour(double tourTime) {
    const bool playing = frameState.playCameraPath;
    poseAtTourTime(tourTime);
    // The capture's frame takes its last step itself; taken here, the pose is the capture's
    // whether the tour then plays, is paused or is off.
    const float frameStart = static_cast<float>(tourTime);
    frameState.frameTime = frameStart - frameState.lastFrameStart;
    updatePath(camera);
    frameState.lastFrameStart = frameStart;
    frameState.frameTime = 0.0f;
    frameState.playCameraPath = playing;
    tourControls.lost = 0.0;
    tourControls.heldAt = tourTime;
}
