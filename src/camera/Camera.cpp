// The fly camera: its frame from yaw and pitch, movement along its own axes, mouse look and zoom.
// Angles stay in degrees and are converted at use with the single-precision factor, so the
// camera path and the recorded keyframes see exactly the values the mouse produced.
#include "Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

constexpr float kPitchLimit = 89.0f;
constexpr float kZoomMin = 1.0f;
constexpr float kZoomMax = 45.0f;

Camera makeStartCamera() {
    Camera start;
    updateVectors(start);
    return start;
}

}  // namespace

Camera camera = makeStartCamera();
bool awaitingFirstCursor = true;
float lastCursorX = 640.0f;
float lastCursorY = 480.0f;

void updateVectors(Camera& camera) {
    const float y = camera.yaw * kDegreesToRadians;
    const float p = camera.pitch * kDegreesToRadians;
    const glm::vec3 f(std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p));
    camera.front = glm::normalize(f);
    camera.right = glm::normalize(glm::cross(camera.front, camera.worldUp));
    camera.up = glm::normalize(glm::cross(camera.right, camera.front));
}

void move(Camera& camera, CameraMovement direction, float frameTime) {
    const float distance = camera.speed * frameTime;
    switch (direction) {
        case CameraMovement::Forward: camera.position += camera.front * distance; break;
        case CameraMovement::Backward: camera.position -= camera.front * distance; break;
        case CameraMovement::Left: camera.position -= camera.right * distance; break;
        case CameraMovement::Right: camera.position += camera.right * distance; break;
    }
    updateVectors(camera);
}

void processMouse(Camera& camera, float xOffset, float yOffset) {
    camera.yaw += camera.sensitivity * xOffset;
    camera.pitch += camera.sensitivity * yOffset;
    if (camera.pitch > kPitchLimit) {
        camera.pitch = kPitchLimit;
    } else if (camera.pitch < -kPitchLimit) {
        camera.pitch = -kPitchLimit;
    }
    updateVectors(camera);
}

void processScroll(Camera& camera, float yOffset) {
    if (camera.zoom >= kZoomMin && camera.zoom <= kZoomMax) camera.zoom -= yOffset;
    if (camera.zoom <= kZoomMin) {
        camera.zoom = kZoomMin;
    } else if (camera.zoom >= kZoomMax) {
        camera.zoom = kZoomMax;
    }
}

glm::mat4 viewMatrix(const Camera& camera) {
    return glm::lookAt(camera.position, camera.position + camera.front, camera.up);
}

void onCursorPos(GLFWwindow*, double xpos, double ypos) {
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

void onScroll(GLFWwindow*, double, double yoffset) {
    processScroll(camera, static_cast<float>(yoffset));
}
