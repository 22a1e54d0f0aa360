// Keyframed camera path playback and the built-in 65-second tour.
#pragma once

#include "Camera.h"

#include <functional>
#include <vector>

// Nothing reads it; keyframes that switch no effect flip it.
extern bool spareKeyframeFlag;

void setPath(Camera& viewer, std::vector<glm::vec3> positions, std::vector<float> yaws,
             std::vector<float> pitches, std::vector<float> durations,
             std::vector<std::reference_wrapper<bool>> flags);

// Advances the path clock by frameState.frameTime and poses the camera. A frame longer than a
// second is dropped when the one before was normal, and counts as one second when it was long too.
void updatePath(Camera& viewer);
// The same step for a frame of frameTime clock seconds played at speed tour seconds per clock
// second: the long-frame rule judges the clock's frame, then the speed scales what is played.
void playPath(Camera& viewer, float frameTime, float speed);
// The length of the installed tour in seconds (0 when none is installed).
float pathLength(const Camera& viewer);

// Installs the built-in tour of 18 keyframes.
void setBuiltInPath(Camera& viewer);
