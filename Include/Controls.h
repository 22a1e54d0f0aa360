// The keyboard interface: effect toggles, free flight, tuning keys with console echoes, and
// keyframe recording printed as source text.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

struct GLFWwindow;

// Keys are read through this one query (latchedKeyState in the demo: glfwGetKey, with presses
// between two frames kept for the next); tests put a scripted keyboard here.
using KeyStateQuery = int (*)(GLFWwindow* window, int key);
extern KeyStateQuery keyState;

extern bool playToggleLatch;
extern bool reflectToggleLatch;
extern std::vector<glm::vec3> recordedPositions;
extern std::vector<float> recordedYaws;
extern std::vector<float> recordedPitches;

void processInput(GLFWwindow* window);

// "(x f,y f,z f)" with six decimals each, e.g. (0.000000f,-3.500000f,3.000000f).
std::string formatVec3(const glm::vec3& v);
