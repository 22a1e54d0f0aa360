// The demo's command line. With no arguments the demo runs exactly as without this file; the
// options start it in another state for scripts, benchmarks and looking inside a frame.
#pragma once

#include "Settings.h"
#include "TourFile.h"

#include <string>
#include <vector>

struct DemoOptions {
    bool freeFlight = false;  // --free: the tour off from the first frame, as after Q
    bool startGiven = false;  // --start SECONDS
    double startTime = 0.0;   // tour time of the first frame, seconds
    long frameLimit = 0;      // --frames N: end with status 0 after N frames; 0 runs on
    std::string tourFile;     // --tour FILE: play the tour in FILE instead of the built-in one
    TourFile tour;            // read from tourFile before any window opens (see readTourFile)
    std::string recordFile;   // --record FILE: Enter also saves the recorded path to FILE
    // --set NAME=VALUE, --overlay (overlay=on) and --view NAME (view=NAME), in the order given
    std::vector<SettingChoice> settings;
    bool glDebug = false;     // --gl-debug: a debug context, its messages on standard error
    long renderDocFrame = 0;  // --renderdoc-frame N: RenderDoc captures frame N; 0 captures none
};

// What the command line asks for: run with options, or end at once with a status and a text for
// standard output (--help) or standard error (a mistake, then the usage).
struct CommandLine {
    DemoOptions options;
    bool run = true;
    int exitStatus = 0;
    std::string output;
    bool toStandardError = false;
};

// args are the arguments after the program name. Reads nothing else and prints nothing.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string demoUsage();
// The keys and what they do; --help prints them after the usage.
std::string demoKeys();

// After start-up: --tour installs the tour read from its file and --record names where Enter
// saves; then --start poses the tour at its time, with the clock set to it as the capture
// tool does (so the light is where it is in a capture of that time); --free poses the camera at
// that time of the tour (its first keyframe without --start) and turns the tour off. Without
// either it does nothing.
void startAsAsked(const DemoOptions& options);
