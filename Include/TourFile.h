// A camera tour kept in a text file: exactly what Enter prints for the recorded path (the
// positions, yaws, pitches and durations tables as C++ source), so that console text saved as it
// stands plays back with --tour, and --record keeps it without copying from the console.
//
// Reading takes the last complete printout in the file and ignores every other line (FPS lines,
// tuning echoes, a printout whose start scrolled away). Durations may be edited by hand. One
// optional line in the same style names the keyframes at which the figure switches between mirror
// and glass, as the built-in tour does at 2 and 15:
//   std::vector<int> figureSwitches = {2, 15};
#pragma once

#include "Camera.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

struct TourFile {
    std::vector<glm::vec3> positions;
    std::vector<float> yaws;
    std::vector<float> pitches;
    std::vector<float> durations;     // seconds, each more than 0 and at most kLongestTourSegment
    std::vector<int> figureSwitches;  // keyframe numbers from 0, each at most once
};

constexpr float kLongestTourSegment = 86400.0f;

// The printout of a recorded path, line ends included: every keyframe gets a duration of 2.0.
std::string recordedPathText(const std::vector<glm::vec3>& positions,
                             const std::vector<float>& yaws, const std::vector<float>& pitches);

// Reads a tour from text; name is what messages call the file. On a mistake returns false and
// error is one line, "name:LINE: what is wrong" (or "name: ..." when no line is to blame).
bool parseTourText(const std::string& text, const std::string& name, TourFile& tour,
                   std::string& error);
// parseTourText over the file at path; a missing or unreadable file is a mistake too.
bool readTourFile(const std::string& path, TourFile& tour, std::string& error);

// Makes the tour the camera's path; keyframes named in figureSwitches flip
// frameState.useReflection, all others spareKeyframeFlag.
void installTour(Camera& viewer, const TourFile& tour);

// Where Enter also saves the recorded path (--record); empty: nowhere.
extern std::string tourRecordFile;

// Replaces the file at path whole with text: written to a temporary file in the same folder,
// flushed to disk, then renamed over it, so a crash or a full disk never leaves half a tour. On
// failure prints one line saying why and leaves any earlier file as it was.
bool saveTourFile(const std::string& path, const std::string& text);
