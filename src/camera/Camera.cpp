// The fly camera: its frame from yaw and pitch, movement along its own axes, mouse look and zoom.
// Angles stay in degrees and are converted at use with the single-precision factor, so the
// camera path and the recorded keyframes see exactly the values the mouse produced.
#include "Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

// Pitch stops short of 90 degrees: at ±90 the front vector would be parallel to worldUp, and the
// cross product that updateVectors takes for right would be zero.
constexpr float kPitchLimit = 89.0f;
constexpr float kZoomMin = 1.0f;
constexpr float kZoomMax = 45.0f;

// Sets front, right and up from the default yaw and pitch, so the global camera has a usable frame
// before any input arrives.
Camera makeStartCamera() {
    Camera start;
    updateVectors(start);
    return start;
}

}  // namespace

Camera camera = makeStartCamera();
// While true, the next cursor event only sets the reference point, so the jump after focus,
// restore or re-entry turns nothing.
bool awaitingFirstCursor = true;
float lastCursorX = 640.0f;
float lastCursorY = 480.0f;

void updateVectors(Camera& viewer) {
    const float y = viewer.yaw * kDegreesToRadians;
    const float p = viewer.pitch * kDegreesToRadians;
    // Example: yaw -90, pitch 0 gives f about (0, 0, -1), looking along -z; pitch 0 keeps f in the
    // horizontal plane.
    const glm::vec3 f(std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p));
    viewer.front = glm::normalize(f);
    viewer.right = glm::normalize(glm::cross(viewer.front, viewer.worldUp));
    // Up is rebuilt from right and front, so the three axes stay mutually perpendicular even when
    // pitched.
    viewer.up = glm::normalize(glm::cross(viewer.right, viewer.front));
}

void move(Camera& viewer, CameraMovement direction, float frameTime) {
    // Scaling by frame time makes the distance per second the same at any frame rate.
    const float distance = viewer.speed * frameTime;
    switch (direction) {
        case CameraMovement::Forward: viewer.position += viewer.front * distance; break;
        case CameraMovement::Backward: viewer.position -= viewer.front * distance; break;
        case CameraMovement::Left: viewer.position -= viewer.right * distance; break;
        case CameraMovement::Right: viewer.position += viewer.right * distance; break;
    }
    updateVectors(viewer);
}

void processMouse(Camera& viewer, float xOffset, float yOffset) {
    viewer.yaw += viewer.sensitivity * xOffset;
    viewer.pitch += viewer.sensitivity * yOffset;
    if (viewer.pitch > kPitchLimit) {
        viewer.pitch = kPitchLimit;
    } else if (viewer.pitch < -kPitchLimit) {
        viewer.pitch = -kPitchLimit;
    }
    updateVectors(viewer);
}

void processScroll(Camera& viewer, float yOffset) {
    // Example: zoom 45 and a scroll of -1 gives 46, clamped back to 45; zoom 2 and a scroll of +3
    // gives -1, clamped to 1.
    if (viewer.zoom >= kZoomMin && viewer.zoom <= kZoomMax) viewer.zoom -= yOffset;
    if (viewer.zoom <= kZoomMin) {
        viewer.zoom = kZoomMin;
    } else if (viewer.zoom >= kZoomMax) {
        viewer.zoom = kZoomMax;
    }
}

glm::mat4 viewMatrix(const Camera& viewer) {
    return glm::lookAt(viewer.position, viewer.position + viewer.front, viewer.up);
}

void onCursorPos(GLFWwindow*, double xpos, double ypos) {
    // On the first event both offsets come out zero, because last equals current.
    if (awaitingFirstCursor) {
        awaitingFirstCursor = false;
        lastCursorX = static_cast<float>(xpos);
        lastCursorY = static_cast<float>(ypos);
    }
    // Differences in double, then rounded once: the cursor y grows downwards, pitch upwards.
    const float xOffset = static_cast<float>(xpos - lastCursorX);
    const float yOffset = static_cast<float>(lastCursorY - ypos);
    lastCursorX = static_cast<float>(xpos);
    lastCursorY = static_cast<float>(ypos);
    processMouse(camera, xOffset, yOffset);
}

// Only the vertical wheel offset zooms; horizontal scroll is ignored.
void onScroll(GLFWwindow*, double, double yoffset) {
    processScroll(camera, static_cast<float>(yoffset));
}

void onWindowFocus(GLFWwindow*, int focused) {
    if (focused) awaitingFirstCursor = true;
}

void onWindowIconify(GLFWwindow*, int iconified) {
    if (!iconified) awaitingFirstCursor = true;
}

void onCursorEnter(GLFWwindow*, int entered) {
    if (entered) awaitingFirstCursor = true;
}
