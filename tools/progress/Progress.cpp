// A terminal gets every step (a frame takes a third of a second here, so there is no need to
// throttle); a log gets ten lines at most. The guess at the time left assumes that the units to
// come take as long on average as those done.
#include "Progress.h"

#include "Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// Called only from stepProgress after done was raised and checked against total, so done and total
// are both at least 1 and neither division here is by zero.
std::string progressLine(const Progress& progress, double elapsed) {
    std::string line = progress.label + ": " + std::to_string(progress.done) + " of " +
                       std::to_string(progress.total) + " " + progress.units + " (" +
                       std::to_string(progress.done * 100 / progress.total) + "%), " +
                       formatDuration(elapsed) + " elapsed";
    if (progress.done < progress.total) {
        // Scales the elapsed time by units left over units done: 30 seconds for 10 of 40 gives 30
        // * 30 / 10 = 90, shown as "1:30".
        const double left = elapsed * (progress.total - progress.done) / progress.done;
        line += ", about " + formatDuration(left) + " left";
    }
    return line;
}

// Which tenth of the work a count falls in, from 0 to 10: with total 25, done 2 gives 0 and done 3
// gives 1, so the third step starts a new tenth.
int tenth(int done, int total) { return done * 10 / total; }

}  // namespace

Progress startProgress(const std::string& label, const std::string& units, int total, bool quiet) {
    // Only differences of this clock are used, so the steady clock's epoch does not matter.
    const auto steadySeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return startProgressOn(label, units, total, quiet ? nullptr : &std::cerr,
                           standardErrorIsTerminal(), steadySeconds);
}

Progress startProgressOn(const std::string& label, const std::string& units, int total,
                         std::ostream* out, bool inPlace, std::function<double()> clock) {
    Progress progress;
    progress.label = label;
    progress.units = units;
    progress.total = total;
    progress.out = out;
    progress.inPlace = inPlace;
    progress.clock = std::move(clock);
    // Read once here, so the elapsed time counts from creation, not from the first step.
    progress.startSeconds = progress.clock();
    return progress;
}

void stepProgress(Progress& progress) {
    // Steps past total are ignored, which also keeps a total of 0 away from the divisions.
    if (progress.done >= progress.total) return;
    ++progress.done;
    if (progress.out == nullptr) return;
    const bool newTenth =
        tenth(progress.done, progress.total) > tenth(progress.done - 1, progress.total);
    // A log gets a line only when the tenth rises; with few units each step can do so, e.g. total
    // 4 gives tenths 2, 5, 7, 10.
    if (!progress.inPlace && !newTenth) return;
    const std::string line = progressLine(progress, progress.clock() - progress.startSeconds);
    std::ostream& out = *progress.out;
    if (!progress.inPlace) {
        out << line << "\n" << std::flush;
        return;
    }
    // Blanks over what a longer line before left behind.
    const size_t blanks = progress.shownWidth - std::min(progress.shownWidth, line.size());
    out << "\r" << line << std::string(blanks, ' ') << std::flush;
    // Kept as the widest line so far, not the latest, since the blanks pad out to it.
    progress.shownWidth = std::max(progress.shownWidth, line.size());
}

void clearProgressLine(Progress& progress) {
    if (progress.out == nullptr || progress.shownWidth == 0) return;
    *progress.out << "\r" << std::string(progress.shownWidth, ' ') << "\r" << std::flush;
    // Zero means no line is shown, so the next step pads nothing and finishProgress writes no
    // newline.
    progress.shownWidth = 0;
}

void finishProgress(Progress& progress) {
    // A log leaves shownWidth at 0 because its lines already end in a newline.
    if (progress.out == nullptr || progress.shownWidth == 0) return;
    *progress.out << "\n" << std::flush;
    progress.shownWidth = 0;
}

std::string formatDuration(double seconds) {
    // Negative durations show as "0:00"; rounding can carry, 59.6 seconds giving "1:00", and 3725
    // giving "1:02:05".
    const long long whole = std::llround(std::max(seconds, 0.0));
    char text[32];
    if (whole < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    return text;
}
