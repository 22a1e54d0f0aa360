// Renders the demo's real frame at a chosen time of the camera tour, deterministically: the capture
// tool, the golden-frame tests and the benchmark all go through here.
#pragma once

#include "Demo.h"
#include "FrameImage.h"

#include <functional>

// One frame rendered and presented, so that the program state is that of a running demo (the lit
// pass leaves "useNormalMapping" on, which the next frame's capture inherits).
void renderWarmUpFrame(Demo& demo);

// Called after the tour is posed and before the frame is drawn: settings that the pose would
// undo (the figure's mirror or glass) are applied here.
using PoseHook = std::function<void()>;

// poseAtTourTime, then the whole frame on a clock that reads tourTime throughout, left in the
// window's back buffer (not presented).
void drawTourFrame(Demo& demo, double tourTime, const PassHook& afterPass = nullptr,
                   const PoseHook& afterPose = nullptr);
// drawTourFrame, read back from the window's back buffer.
FrameImage renderTourFrame(Demo& demo, double tourTime, const PassHook& afterPass = nullptr,
                           const PoseHook& afterPose = nullptr);
