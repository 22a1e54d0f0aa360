// Key presses as events. A frame takes from a fraction of a second to seconds under software
// rendering, and a key pressed and released between two frames is up whenever the frame polls it;
// the window's key callback latches every press so that the next frame still sees it.
#pragma once

struct GLFWwindow;

// The window's key callback (installed by openWindow): a press latches its key until the frame's
// key reads are done.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
// The demo's key-state query: GLFW_PRESS while the key is down, and also in the first frame after a
// press that was released before that frame polled it.
int latchedKeyState(GLFWwindow* window, int key);
// Called once a frame has read its keys and before the window library polls events again: the
// presses latched so far have been seen, so each acts in one frame only.
void forgetKeyPresses();
