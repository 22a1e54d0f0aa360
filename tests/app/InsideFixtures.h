// Fixtures of the tests that look inside a frame: the demo loaded in a hidden window, a tour
// frame drawn through the instruments's pass hook, and a scripted keyboard.
#pragma once

#include "Demo.h"
#include "Instruments.h"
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

// The tour frame at tourTime with the instruments's additions, read back before presenting.
FrameImage inspectedFrame(LoadedDemo& loaded, Instruments& instruments, double tourTime);

struct Pixel {
    int x;
    int y;  // from the top
};

// Where the light lands in the 1280 x 960 frame, with the frame's own camera and projection.
Pixel lightOnScreen(const Demo& demo);

// The keys held down for the next readInstrumentKeys; everything else is up.
extern std::set<int> keysDown;
int scriptedKeyState(GLFWwindow* window, int key);
