// The one fly camera: position and yaw/pitch in degrees, the frame derived from them, mouse look,
// zoom and the camera-path fields that playback drives. All angle arithmetic is single precision.
#pragma once

#include "Angles.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

struct GLFWwindow;

enum class CameraMovement { Forward, Backward, Left, Right };

struct Camera {
    glm::vec3 position = glm::vec3(0.0f, 0.0f, 3.0f);
    glm::vec3 front = glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 right = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f);
    float yaw = -90.0f;
    float pitch = 0.0f;
    float speed = 5.0f;
    float sensitivity = 0.1f;
    float zoom = 45.0f;
    std::vector<glm::vec3> pathPositions;
    std::vector<float> pathYaws;
    std::vector<float> pathPitches;
    std::vector<float> pathDurations;
    std::vector<float> pathEndTimes;
    std::vector<std::reference_wrapper<bool>> pathFlags;
    float pathTime = 0.0f;
    int pathSegment = -1;
    // Whether the previous playback step had a frame longer than a second (see updatePath).
    bool pathFrameWasLong = false;
};

extern Camera camera;
extern bool awaitingFirstCursor;
extern float lastCursorX;
extern float lastCursorY;

void updateVectors(Camera& viewer);
void move(Camera& viewer, CameraMovement direction, float frameTime);
void processMouse(Camera& viewer, float xOffset, float yOffset);
void processScroll(Camera& viewer, float yOffset);
glm::mat4 viewMatrix(const Camera& viewer);

// Window-library callbacks; they act on the global camera.
void onCursorPos(GLFWwindow* window, double xpos, double ypos);
void onScroll(GLFWwindow* window, double xoffset, double yoffset);
// When the window regains the focus, is restored or mapped again, the window library captures the
// cursor again away from where mouse look last saw it, and on entering the window it reports the
// cursor's real place instead of its unbounded virtual one: the next cursor event then only seeds
// the last position (awaitingFirstCursor), as the first one after start does, and turns nothing.
void onWindowFocus(GLFWwindow* window, int focused);
void onWindowIconify(GLFWwindow* window, int iconified);
void onCursorEnter(GLFWwindow* window, int entered);
