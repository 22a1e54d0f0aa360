// The keyboard: read once per frame, each key down or up. Each press reads as down in a frame of
// its own, also when it was released before the frame read it (KeyPresses.h), so no tap is lost
// however slow the frame. Q, F, C and Escape work in both modes; the movement, recording, R toggle
// and tuning keys only in free flight. Recorded keyframes are printed as C++ source in the form of
// the built-in tour's tables, ready to paste or to play with --tour (and saved too with --record).
// The keys that print nothing, and Enter, also leave a note in the window (OnScreenNote.h).
#include "Controls.h"

#include "Camera.h"
#include "FrameState.h"
#include "KeyPresses.h"
#include "OnScreenNote.h"
#include "TourFile.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

KeyStateQuery keyState = latchedKeyState;
KeyPressQuery keyPress = takenKeyPress;

bool playToggleLatch = false;
bool reflectToggleLatch = false;
std::vector<glm::vec3> recordedPositions;
std::vector<float> recordedYaws;
std::vector<float> recordedPitches;

namespace {

constexpr float kCenterStep = 0.1f;
constexpr float kIndexStep = 0.01f;

bool isDown(GLFWwindow* window, int key) { return keyState(window, key) == GLFW_PRESS; }

// Each line flushed on its own, as every console line is.
void printLines(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) std::cout << line << std::endl;
}

// A press this frame took came after a release that no frame may have seen: the toggle acts on
// it, however the key read in the frame before.
void clearLatchOnNewPress(GLFWwindow* window, int key, bool& latch) {
    if (keyPress(window, key).made) latch = false;
}

void stepCenter(GLFWwindow* window, int key, float& component) {
    if (!isDown(window, key)) return;
    // Left Shift as it was at the press; for a key held on from an earlier frame, as it is now.
    const KeyPress press = keyPress(window, key);
    const bool back = press.made ? press.leftShift : isDown(window, GLFW_KEY_LEFT_SHIFT);
    component += back ? -kCenterStep : kCenterStep;
    std::cout << "center: " << formatVec3(frameState.captureCenter) << std::endl;
}

void printRatio() {
    char text[64];
    std::snprintf(text, sizeof text, "%f", frameState.refractiveIndex);
    std::cout << "ratio: " << text << std::endl;
}

}  // namespace

void processInput(GLFWwindow* window) {
    if (isDown(window, GLFW_KEY_F)) {
        frameState.showFps = !frameState.showFps;
        frameState.fpsWindowStart = glfwGetTime();
        showNote(frameState.showFps ? "FPS print on" : "FPS print off", glfwGetTime());
    }
    clearLatchOnNewPress(window, GLFW_KEY_Q, playToggleLatch);
    if (isDown(window, GLFW_KEY_Q) && !playToggleLatch) {
        frameState.playCameraPath = !frameState.playCameraPath;
        playToggleLatch = true;
        showNote(frameState.playCameraPath ? "tour" : "free flight", glfwGetTime());
    }
    // C shares Q's latch, so it is inert while a Q press is held.
    if (isDown(window, GLFW_KEY_C) && !playToggleLatch) {
        frameState.animateLightColor = !frameState.animateLightColor;
        showNote(frameState.animateLightColor ? "light colour cycle on" : "light colour cycle off",
                 glfwGetTime());
    }
    if (!isDown(window, GLFW_KEY_Q)) playToggleLatch = false;
    if (isDown(window, GLFW_KEY_ESCAPE)) glfwSetWindowShouldClose(window, GLFW_TRUE);

    if (frameState.playCameraPath) return;

    if (isDown(window, GLFW_KEY_W)) move(camera, CameraMovement::Forward, frameState.frameTime);
    if (isDown(window, GLFW_KEY_S)) move(camera, CameraMovement::Backward, frameState.frameTime);
    if (isDown(window, GLFW_KEY_A)) move(camera, CameraMovement::Left, frameState.frameTime);
    if (isDown(window, GLFW_KEY_D)) move(camera, CameraMovement::Right, frameState.frameTime);

    if (isDown(window, GLFW_KEY_DELETE)) {
        recordedPositions.push_back(camera.position);
        recordedYaws.push_back(camera.yaw);
        recordedPitches.push_back(camera.pitch);
        showNote("keyframe " + std::to_string(recordedPositions.size()) + " recorded",
                 glfwGetTime());
    }
    // An empty recording prints four empty lists rather than reading a keyframe that is not there.
    if (isDown(window, GLFW_KEY_ENTER)) {
        const std::string path = recordedPathText(recordedPositions, recordedYaws, recordedPitches);
        printLines(path);
        const bool saved = saveRecording(path, recordedPositions.size());
        std::string note = "tour printed: " + std::to_string(recordedPositions.size()) +
                           (recordedPositions.size() == 1 ? " keyframe" : " keyframes");
        if (!tourRecordFile.empty())
            note += saved ? ", saved to " + tourRecordFile : ", not saved (see the console)";
        showNote(note, glfwGetTime());
    }

    clearLatchOnNewPress(window, GLFW_KEY_R, reflectToggleLatch);
    if (isDown(window, GLFW_KEY_R) && !reflectToggleLatch) {
        frameState.useReflection = !frameState.useReflection;
        reflectToggleLatch = true;
        showNote(frameState.useReflection ? "mirror" : "glass", glfwGetTime());
    }
    if (!isDown(window, GLFW_KEY_R)) reflectToggleLatch = false;

    stepCenter(window, GLFW_KEY_Y, frameState.captureCenter.y);
    stepCenter(window, GLFW_KEY_X, frameState.captureCenter.x);
    stepCenter(window, GLFW_KEY_Z, frameState.captureCenter.z);

    if (isDown(window, GLFW_KEY_UP)) {
        frameState.refractiveIndex += kIndexStep;
        printRatio();
    }
    if (isDown(window, GLFW_KEY_DOWN)) {
        frameState.refractiveIndex -= kIndexStep;
        printRatio();
    }
}

std::string formatVec3(const glm::vec3& v) {
    char text[160];
    std::snprintf(text, sizeof text, "(%ff,%ff,%ff)", v.x, v.y, v.z);
    return text;
}
