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

// Installs the built-in tour of 18 keyframes.
void setBuiltInPath(Camera& viewer);
