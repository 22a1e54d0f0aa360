// The settings panel (F3): every setting of the table, grouped, each with its value and its
// default, and one Reset. While it is open the cursor is free and the mouse and wheel work the
// panel only; the keys keep working, except while a slider takes a typed value (Ctrl+click on
// it, Enter to take the value, Escape to drop it), when every key is the text's.
#pragma once

#include "Settings.h"

struct GLFWwindow;
struct UiHost;

struct SettingsPanel {
    bool open = false;
    bool laidOut = false;  // shown before, so the UI need not lay it out unseen first
    int x = 0;             // where the last layout put it, window pixels from the left
    int width = 0;
};

// F3: opens the panel and gives it the mouse, or closes it and gives the mouse back to the camera
// so that mouse look resumes from the next cursor event without a jump.
void toggleSettingsPanel(SettingsPanel& panel, UiHost& ui, GLFWwindow* window);
// Lays the panel out in the top-right corner of the UI frame being built; changes write through
// the settings table at once.
void settingsPanelWindow(SettingsPanel& panel, SettingPlaces& places);
