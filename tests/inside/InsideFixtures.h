// Fixtures of the suite that looks inside a frame: the demo loaded in a hidden window, a tour
// frame drawn through the inspector's pass hook, and a scripted keyboard.
#pragma once

#include "Demo.h"
#include "Inspector.h"
#include "TourCapture.h"

#include <set>

// The whole demo, loaded from the runtime folder (the working directory) and warmed up by one
// frame, as the capture tool has it.
struct LoadedDemo {
    LoadedDemo();
    ~LoadedDemo();
    LoadedDemo(const LoadedDemo&) = delete;
    LoadedDemo& operator=(const LoadedDemo&) = delete;
    Demo demo;
};

// The tour frame at tourTime with the inspector's additions, read back before presenting.
FrameImage inspectedFrame(LoadedDemo& loaded, Inspector& inspector, double tourTime);

// The keys held down for the next readInspectorKeys; everything else is up.
extern std::set<int> keysDown;
int scriptedKeyState(GLFWwindow* window, int key);
