// Where a long job of a tool stands: units done of all, time elapsed and a guess at the time left,
// on standard error so that standard output stays the tool's own. On a terminal it is one line
// rewritten in place; into a pipe or a file, a plain line at each tenth of the work, so that logs
// stay short.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

struct Progress {
    std::string label;  // the tool's name, as its other messages begin
    std::string units;  // what is counted, plural ("frames", "stills")
    int total = 0;
    int done = 0;
    std::ostream* out = nullptr;    // nullptr: quiet
    bool inPlace = false;           // a terminal: rewrite one line with a carriage return
    std::function<double()> clock;  // seconds, from any origin
    double startSeconds = 0.0;
    size_t shownWidth = 0;  // of the line on the terminal now, 0 when none is shown
};

// Standard error, in place when it is a terminal, timed on the steady clock; quiet writes nothing.
Progress startProgress(const std::string& label, const std::string& units, int total, bool quiet);

// The same on any stream and clock (the tests drive these).
Progress startProgressOn(const std::string& label, const std::string& units, int total,
                         std::ostream* out, bool inPlace, std::function<double()> clock);

// One more unit done.
void stepProgress(Progress& progress);

// Takes the in-place line off the terminal before the tool prints a line of its own; the next
// step shows it again.
void clearProgressLine(Progress& progress);

// Ends the in-place line, so that what follows starts on a line of its own.
void finishProgress(Progress& progress);

// "m:ss", or "h:mm:ss" from an hour on.
std::string formatDuration(double seconds);
