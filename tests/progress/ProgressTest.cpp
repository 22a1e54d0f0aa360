// The tools' progress line: what it writes at each count, on a terminal and into a log, on a
// stream and clock of the test's own; the counts at which a log gets a line; the time format.
#include "Progress.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// At one second per frame, count 1 of 3 has 0:01 elapsed and 0:02 left; 2 of 3 shows 66% because
// the percentage is truncated.
const std::string kOneOfThree = "cap: 1 of 3 frames (33%), 0:01 elapsed, about 0:02 left";
const std::string kTwoOfThree = "cap: 2 of 3 frames (66%), 0:02 elapsed, about 0:01 left";
const std::string kThreeOfThree = "cap: 3 of 3 frames (100%), 0:03 elapsed";

struct WriteCase {
    const char* name;
    bool inPlace;
    int total;
    const char* actions;  // s: a second passes and a unit is done; c: clear the line; f: finish
    // The exact characters expected on the stream after the actions.
    std::string written;
};

// The final terminal line drops ", about 0:01 left" (17 characters) but gains a digit in 100%, so
// it is 16 shorter than the line before and needs 16 blanks; with a total of 20, count 2 is the
// first to reach a tenth, at 0:02 with 18 frames left.
const WriteCase kWriteCases[] = {
    {"LogGetsALinePerTenthAndNoTimeLeftAtTheEnd", false, 2, "ssf",
     "cap: 1 of 2 frames (50%), 0:01 elapsed, about 0:01 left\n"
     "cap: 2 of 2 frames (100%), 0:02 elapsed\n"},
    {"LogSkipsCountsWithinATenth", false, 20, "sss",
     "cap: 2 of 20 frames (10%), 0:02 elapsed, about 0:18 left\n"},
    {"LogIgnoresClearAndFinish", false, 3, "scf", kOneOfThree + "\n"},
    {"LogCountsNoFurtherThanTheTotal", false, 1, "ss", "cap: 1 of 1 frames (100%), 0:01 elapsed\n"},
    {"TerminalRewritesOneLineAndBlanksWhatAShorterOneLeaves", true, 3, "sssf",
     "\r" + kOneOfThree + "\r" + kTwoOfThree + "\r" + kThreeOfThree + std::string(16, ' ') + "\n"},
    {"TerminalClearBlanksTheLineForTheToolsOwnLines", true, 3, "scsf",
     "\r" + kOneOfThree + "\r" + std::string(kOneOfThree.size(), ' ') + "\r" + "\r" + kTwoOfThree +
         "\n"},
    {"TerminalFinishWithNothingShownWritesNothing", true, 3, "f", ""},
};

// The case's name, not its bytes, in the test's name as ctest lists it.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class ProgressWrites : public testing::TestWithParam<WriteCase> {};

TEST_P(ProgressWrites, TheseCharactersAtTheseCounts) {
    const WriteCase& c = GetParam();
    std::ostringstream out;
    // The clock starts at 1000 s; only differences from the start appear in the output.
    double now = 1000.0;
    Progress progress =
        startProgressOn("cap", "frames", c.total, &out, c.inPlace, [&now] { return now; });
    for (const char* action = c.actions; *action != '\0'; ++action) {
        if (*action == 's') {
            // The clock moves before each step, so every unit takes exactly one second.
            now += 1.0;
            stepProgress(progress);
        }
        if (*action == 'c') clearProgressLine(progress);
        if (*action == 'f') finishProgress(progress);
    }
    EXPECT_EQ(out.str(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressWrites, testing::ValuesIn(kWriteCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct TenthsCase {
    int total;
    std::vector<int> countsWithALine;
};

TEST(Progress, LogGetsALineWhereTheCountEntersANewTenth) {
    std::vector<int> everyTenth;
    // With 1950 frames, each tenth begins at a multiple of 195.
    for (int count = 195; count <= 1950; count += 195) everyTenth.push_back(count);
    // For 25 frames, count 2 is still 8% and writes nothing; counts 3 (12%), 5 (20%) and 8 (32%)
    // each enter a new tenth.
    const TenthsCase cases[] = {
        {1, {1}},
        {3, {1, 2, 3}},
        {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {25, {3, 5, 8, 10, 13, 15, 18, 20, 23, 25}},
        {1950, everyTenth},
    };
    for (const TenthsCase& c : cases) {
        std::ostringstream out;
        Progress progress =
            startProgressOn("cap", "frames", c.total, &out, false, [] { return 0.0; });
        std::vector<int> counts;
        for (int count = 1; count <= c.total; ++count) {
            // A line was written for this count when the stream grew during the step.
            const size_t before = out.str().size();
            stepProgress(progress);
            if (out.str().size() > before) counts.push_back(count);
        }
        EXPECT_EQ(counts, c.countsWithALine) << "total " << c.total;
    }
}

TEST(Progress, QuietWritesNothing) {
    std::ostringstream captured;
    // startProgress writes to std::cerr, so its buffer is swapped for a local one while the quiet
    // progress runs.
    std::streambuf* standardError = std::cerr.rdbuf(captured.rdbuf());
    Progress progress = startProgress("cap", "frames", 2, true);
    stepProgress(progress);
    clearProgressLine(progress);
    stepProgress(progress);
    finishProgress(progress);
    // Restored before the check so cerr does not keep pointing at a buffer that dies with this
    // scope.
    std::cerr.rdbuf(standardError);
    EXPECT_EQ(captured.str(), "");
}

TEST(Progress, DurationsReadAsMinutesAndSecondsThenHours) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{-2.0, "0:00"},   {0.0, "0:00"},     {59.4, "0:59"},      {59.6, "1:00"},
                 {754.0, "12:34"}, {3599.0, "59:59"}, {3600.0, "1:00:00"}, {36061.0, "10:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(formatDuration(c.seconds), c.text) << c.seconds;
}

}  // namespace
