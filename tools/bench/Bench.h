// The benchmark's two halves: a measuring process that runs the demo and prints what it measured
// as tagged lines, and the parent that starts several of those, reads their lines and reports.
#pragma once

#include <string>
#include <vector>

// Every line the measuring process means for the parent starts with this tag; any other line on
// its output is a message of the demo or the GL driver, which the parent reports as a failure.
constexpr const char* kLineTag = "@bench";

// The real shader set lives in the runtime folder itself; comparison sets in sub-folders of it.
constexpr const char* kRealSet = ".";

// The sample line that times a whole frame, after those of its passes (kPasses).
constexpr const char* kWholeFrame = "frame";

inline std::string setLabel(const std::string& set) { return set == kRealSet ? "real" : set; }

// A set drawn with the real programs and some settings changed is named by its assignments,
// "NAME=VALUE;NAME=VALUE"; every other comparison set is a folder of stage files.
constexpr char kSettingSeparator = ';';
inline bool isSettingsSet(const std::string& set) { return set.find('=') != std::string::npos; }

struct MeasureRequest {
    int frames = 0;  // tour frames over the whole benchmark
    int run = 0;     // this process's share: frames run, run + runs, ...
    int runs = 1;
    std::vector<std::string>
        sets;  // shader-set folders or settings sets; the first is the real set
};

// The measuring process: start-up of the real set, then every frame drawn by each set in turn.
// Returns the process's exit status.
int measureInProcess(const MeasureRequest& request);
