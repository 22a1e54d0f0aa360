// The demo's one Dear ImGui context with its GLFW and OpenGL 3 back ends. The statistics overlay
// and the settings panel are windows of it: each frame that shows either lays out the windows
// shown and draws them over the bound framebuffer, and a screenshot lays them out again for the
// 1280 x 960 frame. ImGui keeps no settings or log file.
#pragma once

#include <functional>

struct GLFWwindow;
struct ImGuiContext;

struct UiHost {
    ImGuiContext* context = nullptr;  // made when first needed
    GLFWwindow* window = nullptr;
};

// How one UI frame is laid out.
struct UiFrame {
    // A window shown for the first time: ImGui sizes an auto-resizing window in its first frame
    // and shows it from the second, so the windows are laid out once unseen first.
    bool firstLayout = false;
    // The windows take the mouse (pointer, buttons and wheel); otherwise they ignore it.
    bool mouse = false;
    // Laid out on a display of the 1280 x 960 frame, whatever the window's size; else the window's.
    bool frameSized = false;
};

// Makes the context for window and starts its back ends; nothing if started already. ImGui's GLFW
// back end installs its mouse-button, scroll, key, character, focus and cursor-enter callbacks
// and calls the ones they replace first: every callback of the demo for those events must be
// installed before this (see startUi in UiHost.cpp), and is then chained with ImGui's.
void startUi(UiHost& ui, GLFWwindow* window);
// One UI frame over the bound framebuffer, on a started host: layout calls ImGui for each window
// shown. ImGui's OpenGL 3 back end saves and restores every GL state it changes.
void drawUi(UiHost& ui, const UiFrame& frame, const std::function<void()>& layout);
// Gives the mouse to the UI windows (a free cursor; mouse look and zoom off) or back to the camera
// (a captured cursor; the next cursor event only says where look starts again).
void giveMouseToUi(UiHost& ui, GLFWwindow* window, bool toUi);
// True while a window takes typed text (a slider of the panel after a Ctrl+click), as of the
// last UI frame.
bool uiTakesText(const UiHost& ui);
// Ends the back ends and the context; the host can be started again afterwards.
void closeUi(UiHost& ui);
