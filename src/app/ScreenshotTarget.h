// The screenshot's own target: F12 draws the frame's last stages again into it and reads that,
// so a screenshot is the whole 1280 x 960 frame whatever the window's size, and never holds
// pixels the window does not own (a smaller window owns only part of its picture).
#pragma once

#include "FrameImage.h"

#include <glad/gl.h>

#include <functional>

// 8 bits per channel like the window, and a depth buffer like the window's, 1280 x 960 and one row
// above the frame: a sentinel, cleared to pure red and read back in the same call as the frame, so
// that a read-back whose channels come back out of order (red for blue) is caught. Made on the
// first screenshot and kept, like every GPU object, until the context ends.
struct ScreenshotTarget {
    GLuint fbo = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
};

// Binds the target with a 1280 x 960 viewport, runs draw, reads the image back and binds again
// the framebuffers and the viewport that were in effect, so the frame carries on as it would
// have; the window's own picture is not touched. A read whose sentinel row is not pure red is
// made again, twice at most; when none comes back right the image is empty (no pixels).
FrameImage drawScreenshotImage(ScreenshotTarget& target, const std::function<void()>& draw);
// Whether the top row of a read-back (top row first) is the sentinel's pure red throughout.
bool sentinelRowIntact(const FrameImage& read);
