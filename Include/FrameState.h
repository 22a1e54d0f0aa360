// The process-wide toggles, tunables and clock values of the running demo. One instance; the
// keyboard, the camera path and the passes read and write its fields directly.
#pragma once

#include <glm/glm.hpp>

struct FrameState {
    bool playCameraPath = true;
    bool animateLightColor = true;
    bool showFps = false;
    bool useReflection = true;
    glm::vec3 captureCenter = glm::vec3(0.0f, -3.5f, 3.0f);
    float refractiveIndex = 1.54f;
    double fpsWindowStart = 0.0;  // seconds on the window-library clock
    float lastFrameStart = 0.0f;
    float frameTime = 0.0f;
};

extern FrameState frameState;
