// The press latch behind the keyboard's key-state query. A latched key reads as down for one
// frame, which is all a polled key needs to act once; a key still held keeps reading as down
// through glfwGetKey, so held keys act in every frame as before.
#include "KeyPresses.h"

#include <GLFW/glfw3.h>

#include <array>

namespace {

std::array<bool, GLFW_KEY_LAST + 1> pressLatched{};

bool knownKey(int key) { return key >= 0 && key <= GLFW_KEY_LAST; }

}  // namespace

void onKey(GLFWwindow*, int key, int, int action, int) {
    if (action == GLFW_PRESS && knownKey(key)) pressLatched[key] = true;
}

int latchedKeyState(GLFWwindow* window, int key) {
    if (knownKey(key) && pressLatched[key]) return GLFW_PRESS;
    return glfwGetKey(window, key);
}

void forgetKeyPresses() { pressLatched.fill(false); }
