// The settings panel (F3): every setting of the table, grouped, each with its value and its
// default, and one Reset. While it is open the cursor is free and the mouse and wheel work the
// panel only; the keys keep working, since the panel has no text field to type into.
#pragma once

#include "Settings.h"

struct GLFWwindow;
struct ImGuiContext;

struct SettingsPanel {
    bool open = false;
    ImGuiContext* context = nullptr;  // its own, made on the first draw
    int x = 0;                        // where the last draw put it, window pixels from the left
    int width = 0;
};

// F3: opens the panel and frees the cursor, or closes it and captures the cursor again so that
// mouse look resumes from the next cursor event without a jump.
void toggleSettingsPanel(SettingsPanel& panel, GLFWwindow* window);
// Draws the open panel in the top-right corner over the bound (window's) framebuffer, feeding
// ImGui the mouse as polled now and the wheel turned since the last draw; changes write through
// the settings table at once. Nothing while closed.
void drawSettingsPanel(SettingsPanel& panel, SettingPlaces& places, GLFWwindow* window);
// The open panel as the last draw laid it out, drawn again over the bound 1280 x 960 framebuffer
// (a screenshot's) in its top-right corner whatever the window's size; it takes no input, so
// nothing is pressed twice. Nothing while closed.
void drawSettingsPanelOnFrame(const SettingsPanel& panel);
void closeSettingsPanel(SettingsPanel& panel);
