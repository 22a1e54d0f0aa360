// How a tool starts the demo's code. The demo reads its shaders and resources from its working
// directory; a tool instead works from the folder of its own executable, which the build makes
// the runtime folder, so it draws the same frame whatever folder it was started from. And where
// the demo reports a failure and carries on, a tool stops: a picture or a figure of a frame that
// start-up could not build would be a failure reported as success.
#pragma once

#include "Demo.h"

#include <filesystem>

// Makes the executable's folder the working directory. Returns the working directory it had,
// against which the paths the user gave are read; on failure prints why, prefixed with
// toolName, and returns an empty path.
std::filesystem::path enterRuntimeFolder(const char* toolName);

// openWindow (hidden) and loadDemo, with standard output caught. Start-up prints nothing when all
// went well; anything it printed is passed on to standard error, followed by one line saying that
// the tool stops, and the result is false with the window library terminated.
bool startDemoCleanly(Demo& demo, const char* toolName);
