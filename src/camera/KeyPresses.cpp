// The presses behind the keyboard's key-state query, waiting in the order made. A taken press
// reads as down for its one frame, which is all a polled key needs to act once; a key still held
// keeps reading as down through glfwGetKey, so held keys act in every frame as before. A key whose
// press waits for a later frame reads as up until then, so that a toggle sees that press as new
// when it comes.
#include "KeyPresses.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct WaitingPress {
    int key;
    KeyPress press;
};

std::vector<WaitingPress> waiting;  // in the order made
std::array<KeyPress, GLFW_KEY_LAST + 1> taken{};
// Down or up as the key events left each key, so that a press knows the Shift keys at its moment.
std::array<bool, GLFW_KEY_LAST + 1> downByEvents{};
bool frameTook = false;

bool knownKey(int key) { return key >= 0 && key <= GLFW_KEY_LAST; }

bool isModifier(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER: return true;
        default: return false;
    }
}

// Once per frame, at its first key read: the oldest waiting press, so that no press acts before
// one made earlier (a Delete tapped before an Enter is recorded before the printout).
void takeFramePresses() {
    if (frameTook) return;
    frameTook = true;
    if (waiting.empty()) return;
    taken[waiting.front().key] = waiting.front().press;
    waiting.erase(waiting.begin());
}

bool pressWaits(int key) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [key](const WaitingPress& w) { return w.key == key; });
}

}  // namespace

void onKey(GLFWwindow*, int key, int, int action, int) {
    if (!knownKey(key) || action == GLFW_REPEAT) return;
    downByEvents[key] = action == GLFW_PRESS;
    if (action != GLFW_PRESS || isModifier(key)) return;
    KeyPress press;
    press.made = true;
    press.leftShift = downByEvents[GLFW_KEY_LEFT_SHIFT];
    press.rightShift = downByEvents[GLFW_KEY_RIGHT_SHIFT];
    waiting.push_back({key, press});
}

int latchedKeyState(GLFWwindow* window, int key) {
    if (!knownKey(key)) return glfwGetKey(window, key);
    takeFramePresses();
    if (taken[key].made) return GLFW_PRESS;
    if (pressWaits(key)) return GLFW_RELEASE;
    return glfwGetKey(window, key);
}

KeyPress takenKeyPress(GLFWwindow*, int key) {
    if (!knownKey(key)) return {};
    takeFramePresses();
    return taken[key];
}

void forgetKeyPresses() {
    taken.fill(KeyPress{});
    frameTook = false;
}

void dropKeyPresses() {
    waiting.clear();
    downByEvents.fill(false);
    forgetKeyPresses();
}
