// Renders the demo's real frame at a chosen time of the camera tour, deterministically, and reads
// it back: the capture tool, the golden-frame tests and the benchmark all go through here.
#pragma once

#include "Demo.h"

#include <glad/gl.h>

#include <functional>
#include <string>
#include <vector>

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first, three bytes per pixel
};

// One frame rendered and presented, so that the program state is that of a running demo (the lit
// pass leaves "useNormalMapping" on, which the next frame's capture inherits).
void renderWarmUpFrame(Demo& demo);

// Sets the clock to tourTime and plays the tour from its start up to that path time (flags flip as
// in a running demo), in steps of at most one second.
void poseAtTourTime(double tourTime);

// Called after the tour is posed and before the frame is drawn: settings that the pose would
// undo (the figure's mirror or glass) are applied here.
using PoseHook = std::function<void()>;

// poseAtTourTime, then the whole frame on a clock that reads tourTime throughout, left in the
// window's back buffer (not presented).
void drawTourFrame(Demo& demo, double tourTime, const PassHook& afterPass = nullptr,
                   const PoseHook& afterPose = nullptr);
// drawTourFrame, read back from the window's back buffer.
FrameImage renderTourFrame(Demo& demo, double tourTime, const PassHook& afterPass = nullptr,
                           const PoseHook& afterPose = nullptr);

// The lower-left width x height pixels of the window's back buffer, top row first; leaves the
// window's framebuffer bound for reading.
FrameImage readWindowImage(int width, int height);
// The same from a buffer of a framebuffer (GL_COLOR_ATTACHMENT0 of an off-screen one), which is
// left bound for reading.
FrameImage readFramebufferImage(GLuint framebuffer, GLenum buffer, int width, int height);
FrameImage downscale(const FrameImage& image, int factor);
bool writePng(const std::string& path, const FrameImage& image);
