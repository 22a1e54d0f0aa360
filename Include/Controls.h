// The keyboard interface: effect toggles, free flight, tuning keys with console echoes, and
// keyframe recording printed as source text.
#pragma once

#include "KeyPresses.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

struct GLFWwindow;

// Keys are read through this one query (latchedKeyState in the demo: glfwGetKey, with each press
// between two frames kept for a frame of its own); tests put a scripted keyboard here.
using KeyStateQuery = int (*)(GLFWwindow* window, int key);
extern KeyStateQuery keyState;
// The press of a key that the frame took, with the Shift keys as they were at it (takenKeyPress in
// the demo). A scripted keyboard makes no presses: its keys act by their states alone.
using KeyPressQuery = KeyPress (*)(GLFWwindow* window, int key);
extern KeyPressQuery keyPress;

extern bool playToggleLatch;
extern bool reflectToggleLatch;
extern std::vector<glm::vec3> recordedPositions;
extern std::vector<float> recordedYaws;
extern std::vector<float> recordedPitches;

void processInput(GLFWwindow* window);

// "(x f,y f,z f)" with six decimals each, e.g. (0.000000f,-3.500000f,3.000000f).
std::string formatVec3(const glm::vec3& v);
