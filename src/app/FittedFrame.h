// The frame fitted to the window (the present setting's fit): the composite and the view are drawn
// into a 1280 x 960 target of their own, which is then scaled into the window's framebuffer with
// its aspect kept, black bars filling the rest. The overlay and the settings panel are drawn
// afterwards, on the window itself, at its own size. Unused (present=fixed, the default), the frame
// draws into the window's lower-left 1280 x 960 pixels as always.
#pragma once

#include <glad/gl.h>

struct GLFWwindow;

// 8 bits per channel like the window, 1280 x 960. Made when first used and kept, like every GPU
// object, until the context ends.
struct FittedFrame {
    GLuint fbo = 0;
    GLuint colorBuffer = 0;
};

struct WindowRect {
    int x = 0;
    int y = 0;  // from the bottom
    int width = 0;
    int height = 0;
};

// The largest 4:3 window, no larger than the frame's 1280 x 960, that fits a screen's work area of
// workWidth x workHeight with the window's frame (title bar, borders) of frameWidth x frameHeight
// around it; its width a multiple of 4, so that 4:3 is exact.
WindowRect fittedWindow(int workWidth, int workHeight, int frameWidth, int frameHeight);
// Sizes and places a window, before it is shown, as fittedWindow says for the primary monitor's
// work area: present=fit asked for at start opens a window the screen can hold.
void fitWindowToScreen(GLFWwindow* window);
// The largest 4:3 rectangle centred in a framebuffer of that size (none when it is empty).
WindowRect fittedRect(int framebufferWidth, int framebufferHeight);
// The target's framebuffer, made on the first call.
GLuint fittedFrameTarget(FittedFrame& frame);
// Clears the window's framebuffer to black and scales the target into fittedRect of it; leaves the
// window's framebuffer bound with a viewport over all of it.
void showFittedFrame(const FittedFrame& frame, GLFWwindow* window);
