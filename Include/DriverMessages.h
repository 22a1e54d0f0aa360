// The driver's own reports (KHR_debug messages) on standard error, for --gl-debug: a debug
// context is asked for before the window is made, and each distinct message is printed once.
#pragma once

#include <glad/gl.h>

#include <string>

// Asks the next window for a debug context (GLFW's hint); the window library must be started.
void hintDebugContext();
// First says in one line on standard error whether the context is a debug one (debugContextLine);
// from now on prints each distinct message of the current context's driver on standard error,
// as driverMessageLine says. Does nothing when the context lacks KHR_debug. The groups the
// program pushes itself are left out: they are names, not reports.
void printDriverMessages();
// One message as one line: "gl-debug: <source> <type> <severity> <id>: <text>", each of the
// first three one lower-case word or words joined by "-" ("api error high 1282: ..."), the
// text with its line breaks turned into spaces.
std::string driverMessageLine(GLenum source, GLenum type, GLenum severity, GLuint id,
                              const std::string& text);
// The line that says whether --gl-debug got a debug context, and whether the driver reports at
// all (KHR_debug).
std::string debugContextLine(bool debugContext, bool driverReports);
