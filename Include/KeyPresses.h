// Key presses as events. A frame takes from a fraction of a second to seconds under software
// rendering, and a key may go down and up several times between two frames, where polling alone
// sees at most one state. The window's key callback counts every press of a key, with the Shift
// keys as they were at that press, and each frame takes one press of each key: three taps act in
// three frames, in the order made, and none is lost however slow the frame.
#pragma once

struct GLFWwindow;

// The press of a key that a frame took: one made since an earlier frame took the key's last press.
struct KeyPress {
    bool made = false;        // the frame took a press of the key
    bool leftShift = false;   // Left Shift was down at that press
    bool rightShift = false;  // Right Shift was down at that press
};

// The window's key callback (installed by openWindow): counts a press of any key but a modifier
// (Shift, Control, Alt, Super), which only modifies the presses made while it is down.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
// The demo's key-state query: GLFW_PRESS in a frame that took a press of the key, and while the key
// is held and no press of it waits for a later frame. The frame's first key read takes, for each
// key, the oldest press not yet taken.
int latchedKeyState(GLFWwindow* window, int key);
// The press of key that this frame took, if any.
KeyPress takenKeyPress(GLFWwindow* window, int key);
// Called once a frame has read its keys and before the window library polls events again: the
// presses the frame took are done, and those it did not take (a second press of a key, or one
// made after the frame read its keys) wait for the next frame.
void forgetKeyPresses();
// Forgets every press, taken or waiting, and every key's state: a keyboard as at start-up.
void dropKeyPresses();
