// Lets a tool that opens a window run on a Linux machine without a display: it runs itself again
// on a private Xvfb server, with the server arguments that the scripts use
// (scripts/xvfb-server-args). On Windows and macOS the tools' hidden window needs no server.
#pragma once

// Where no private server is needed (a display is set, or not Linux), or when this process
// already is the re-run on Xvfb, returns true and the tool carries on. Otherwise replaces the process with the same command under xvfb-run, and
// returns false (after printing why, prefixed with toolName) only when that cannot start.
bool runOnDisplay(int argc, char** argv, const char* toolName);
