// F12: the frame's image as a PNG in a screenshots folder, named with the date and time.
#pragma once

#include "FrameImage.h"

#include <ctime>
#include <string>

// Where the demo puts screenshots: beside its runtime folder (its working directory), so a
// rebuild of the runtime folder keeps them.
extern const char* const kScreenshotFolder;
// Why an image with no pixels was not saved: its read-back failed its channel check (see
// ScreenshotTarget.h).
extern const char* const kUnreadFrame;

// kScreenshotFolder as an absolute path, resolved against the working folder now (as given when
// the working folder cannot be found). The demo resolves it at start, so that a screenshot still
// goes to a known place, and says which, when the working folder is removed while it runs.
std::string resolvedScreenshotFolder();

// "vantorrick-YYYY-MM-DD-HHMMSS" in local time.
std::string screenshotStem(std::time_t when);

// Writes image into folder (made when missing) as <stem>.png, or <stem>-2.png and so on when
// that name is taken by anything, a link included; the file is created new, never through a
// link, with mode 0644 less the umask. Prints "Screenshot saved: <path>" with the absolute path
// and returns it; on failure prints one line saying why and returns an empty text.
std::string saveScreenshot(const FrameImage& image, const std::string& folder, std::time_t when);
