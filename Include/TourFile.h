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

#include <cstddef>
#include <cstdint>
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
// The largest tour file read, in bytes: a recorded tour takes about a hundred bytes a keyframe,
// so this leaves room for a long console log of printouts, and bounds what reading one holds.
constexpr std::uintmax_t kLargestTourFile = 16u * 1024u * 1024u;

// The printout of a recorded path, line ends included: every keyframe gets a duration of 2.0.
std::string recordedPathText(const std::vector<glm::vec3>& positions,
                             const std::vector<float>& yaws, const std::vector<float>& pitches);

// Reads a tour from text; name is what messages call the file. On a mistake returns false and
// error is one line, "name:LINE: what is wrong" (or "name: ..." when no line is to blame).
bool parseTourText(const std::string& text, const std::string& name, TourFile& tour,
                   std::string& error);
// parseTourText over the file at path (a UTF-8 byte-order mark at its start is skipped); a
// missing or unreadable file, or one larger than kLargestTourFile, is a mistake too.
bool readTourFile(const std::string& path, TourFile& tour, std::string& error);

// Makes the tour the camera's path; keyframes named in figureSwitches flip
// frameState.useReflection, all others spareKeyframeFlag.
void installTour(Camera& viewer, const TourFile& tour);

// Where Enter also saves the recorded path (--record); empty: nowhere.
extern std::string tourRecordFile;

// Whether a tour may be saved at path: nothing is there yet, or a regular file, or a symbolic
// link (which a save replaces by the file; its target is never written). A directory, a device,
// a named pipe or a socket is refused, and why says what it is.
bool recordTargetAllowed(const std::string& path, std::string& why);

// Replaces the file at path whole with text: written to a temporary file of a short name in the
// same folder, flushed to disk, then renamed over it, so a crash or a full disk never leaves half
// a tour. On failure, or when recordTargetAllowed refuses path, prints one line saying why and
// leaves what was there as it was.
bool saveTourFile(const std::string& path, const std::string& text);

// Enter's save: the printout of keyframes keyframes to tourRecordFile, if there is one. With no
// keyframe nothing is written, since an empty printout is no tour and the file may be the very
// tour being played; standard error says so the first time (emptySaveReported). True when the
// file was written.
bool saveRecording(const std::string& printout, std::size_t keyframes);
extern bool emptySaveReported;
