// Key presses as events. A frame takes from a fraction of a second to seconds under software
// rendering, and keys may go down and up several times between two frames, where polling alone
// sees at most one state of each. The window's key callback keeps every press, with the Shift
// keys as they were at that press, and each frame takes the oldest press not yet taken: three
// taps act in three frames, in the order made, and none is lost however slow the frame.
#pragma once

struct GLFWwindow;

// The press of a key that a frame took.
struct KeyPress {
    bool made = false;        // the frame took a press of the key
    bool leftShift = false;   // Left Shift was down at that press
    bool rightShift = false;  // Right Shift was down at that press
};

// The window's key callback (installed by openWindow): keeps a press of any key but a modifier
// (Shift, Control, Alt, Super), which only modifies the presses made while it is down.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
// The demo's key-state query: GLFW_PRESS in a frame that took a press of the key, and while the key
// is held and no press of it waits for a later frame. The frame's first key read takes the
// oldest press not yet taken.
int latchedKeyState(GLFWwindow* window, int key);
// The press of key that this frame took, if any.
KeyPress takenKeyPress(GLFWwindow* window, int key);
// Called once a frame has read its keys and before the window library polls events again: the
// press the frame took is done, and those it did not take (made later, or after the frame read
// its keys) wait for the next frames.
void forgetKeyPresses();
// Forgets every press, taken or waiting, and every key's state: a keyboard as at start-up.
void dropKeyPresses();
