// The command line: every argument list gives an exit status and a first line of output, or a
// run with the options it names; --start and --free set the demo up as they say.
#include "ArgumentEcho.h"
#include "Camera.h"
#include "CameraPath.h"
#include "DebugView.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "InstrumentKeys.h"
#include "Options.h"
#include "TourCapture.h"
#include "TourFile.h"
#include "UserFileFixtures.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// When the text has no newline, find gives npos and substr keeps the whole text; an empty text
// gives an empty line.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A setting chosen on the command line as NAME=VALUE.
std::string settingText(const SettingChoice& choice) {
    // The choice's index picks its row of kSettings directly, with no bounds check, so it must be
    // a valid row; the result is NAME=VALUE, such as "view=probe", the form the tests below
    // compare.
    const Setting& setting = kSettings[choice.index];
    return std::string(setting.name) + "=" + formatSettingValue(setting, choice.value);
}

// The first line of the usage: help prints it first, while a mistake prints its reason first and
// the whole usage after it.
const std::string kUsageLine =
    "usage: vantorrick [--free] [--start SECONDS] [--frames N] [--overlay] [--view NAME]";

// An argument list that stops the program without a run: its exit status (0 for help, 2 for a
// mistake), whether it goes to standard error, and the first line expected.
struct StopCase {
    std::vector<std::string> args;
    int status;
    bool toStandardError;
    std::string firstLine;
};

// Help wins even after another valid option, so "--overlay --help" still exits 0. "12s" is refused
// because the whole text must be a number, and "86401" lies above 86400. A long argument is cut to
// 80 characters plus "…"; for the unknown option, "--" and 78 x's make the 80.
const StopCase kStopCases[] = {
    {{"--help"}, 0, false, kUsageLine},
    {{"-h"}, 0, false, kUsageLine},
    {{"--overlay", "--help"}, 0, false, kUsageLine},
    {{"--fast"}, 2, true, "vantorrick: unknown option \"--fast\""},
    {{"extra"}, 2, true, "vantorrick: unknown option \"extra\""},
    {{"--start"}, 2, true, "vantorrick: --start needs a value"},
    {{"--start", "-1"}, 2, true,
     "vantorrick: --start takes 0 to the tour's length, not \"-1\""},
    {{"--start", "nan"}, 2, true,
     "vantorrick: --start takes 0 to the tour's length, not \"nan\""},
    {{"--start", "12s"}, 2, true,
     "vantorrick: --start takes 0 to the tour's length, not \"12s\""},
    {{"--start", "86401"}, 2, true,
     "vantorrick: --start takes 0 to the tour's length, not \"86401\""},
    {{"--frames", "0"}, 2, true,
     "vantorrick: --frames takes a whole number from 1 to 1000000000, not \"0\""},
    {{"--frames", "2.5"}, 2, true,
     "vantorrick: --frames takes a whole number from 1 to 1000000000, not \"2.5\""},
    {{"--frames", "-3"}, 2, true,
     "vantorrick: --frames takes a whole number from 1 to 1000000000, not \"-3\""},
    {{"--frames", "99999999999999999999"}, 2, true,
     "vantorrick: --frames takes a whole number from 1 to 1000000000, not "
     "\"99999999999999999999\""},
    {{"--view"}, 2, true, "vantorrick: --view needs a value"},
    {{"--tour"}, 2, true, "vantorrick: --tour needs a value"},
    {{"--tour", ""}, 2, true, "vantorrick: --tour needs a file name"},
    {{"--record"}, 2, true, "vantorrick: --record needs a value"},
    {{"--record", ""}, 2, true, "vantorrick: --record needs a file name"},
    {{"--renderdoc-frame"}, 2, true, "vantorrick: --renderdoc-frame needs a value"},
    {{"--renderdoc-frame", "0"}, 2, true,
     "vantorrick: --renderdoc-frame takes a whole number from 1 to 1000000000, not \"0\""},
    // A long argument is quoted by its first 80 characters only.
    {{"--start", std::string(131072, '7')}, 2, true,
     "vantorrick: --start takes 0 to the tour's length, not \"" + std::string(80, '7') + "…\""},
    {{"--set", "exposure=" + std::string(131072, '9')}, 2, true,
     "vantorrick: exposure takes 0.05 to 8, not \"" + std::string(80, '9') + "…\""},
    {{"--" + std::string(200, 'x')}, 2, true,
     "vantorrick: unknown option \"--" + std::string(78, 'x') + "…\""},
};

// Each list is parsed on its own, so no case depends on state left by another.
TEST(CommandLine, StopsWithAStatusAndSaysWhy) {
    for (const StopCase& c : kStopCases) {
        const CommandLine line = parseCommandLine(c.args);
        // Every case has at least one argument, so front() is valid here.
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitStatus, c.status);
        EXPECT_EQ(line.toStandardError, c.toStandardError);
        EXPECT_EQ(firstLine(line.output), c.firstLine);
        // A mistake is followed by the whole usage.
        EXPECT_NE(line.output.find(demoUsage()), std::string::npos);
    }
}

TEST(CommandLine, HelpEndsWithTheKeysAndWhichActWhileHeld) {
    // The help text must end with the keys text exactly, which the comparison of its last
    // keys.size() characters checks.
    const std::string help = parseCommandLine({"--help"}).output;
    const std::string keys = demoKeys();
    // Only the F keys that act are named: no range of keys of which most do nothing.
    EXPECT_EQ(help.find("F1 to F12"), std::string::npos);
    // This guards the substr below: were help shorter than keys, the unsigned difference would
    // wrap to a huge position and substr would throw instead of failing the check.
    ASSERT_GT(help.size(), keys.size());
    EXPECT_EQ(help.substr(help.size() - keys.size()), keys);
    // Each key is searched with two leading spaces and a trailing space, so it must stand as its
    // own entry in the keys column, not inside another word.
    for (const char* key : {"  Q ", "  W S A D ", "  F ", "  C ", "  R ", "  X Y Z ", "  Up Down ",
                            "  Delete ", "  Enter ", "  Escape "})
        EXPECT_NE(keys.find(key), std::string::npos) << key;
    // Each inspection key on a line of its own, its words in the keys' column.
    for (const InstrumentKey& row : kInstrumentKeys) {
        char line[160];
        // The row is rebuilt with the help's own layout: a newline, two spaces, the keys
        // left-justified in 16 columns, a space, the meaning and a newline; keys "F1" become "
        // F1" followed by 14 spaces. snprintf never writes past the 160 bytes.
        std::snprintf(line, sizeof line, "\n  %-16s %s\n", row.keys, row.meaning);
        EXPECT_NE(keys.find(line), std::string::npos) << row.keys;
    }
    EXPECT_NE(keys.find("F, C, Delete, Enter, X Y Z and Up Down act once per frame while held"),
              std::string::npos);
    EXPECT_NE(keys.find("the presses made between two frames act one a frame, in the order made"),
              std::string::npos);
}

TEST(CommandLine, EchoesAtMostEightyCharactersOfAnArgumentOnOneLine) {
    const std::string eighty(80, 'a');
    // The limit counts characters, not bytes: this 80-character text in 81 bytes is kept whole,
    // while one more "é" makes 81 characters and is cut to 80 plus "…".
    const std::string accents = "é" + std::string(79, 'a');  // 80 characters in 81 bytes
    struct EchoCase {
        std::string argument;
        std::string echo;
    };
    // Controls are escaped (newline as \n, tab as \t, NUL, ESC and DEL as uppercase \xHH), while a
    // lone backslash is kept as it is. The limit counts the argument's characters, not the escaped
    // text: in the last case, 79 a's and the first newline make 80 characters even though that
    // newline prints as two, so the second newline becomes "…". The length 6 keeps the embedded
    // NUL in the string.
    const EchoCase cases[] = {
        {"", ""},
        {eighty, eighty},
        {eighty + "b", eighty + "…"},
        {accents, accents},
        {accents + "é", accents + "…"},
        {std::string(100, 'a') + "é", eighty + "…"},
        {"exposure=1\n", "exposure=1\\n"},
        {"a\tb\rc\\d", "a\\tb\\rc\\d"},
        {std::string("\0\x1b[2J\x7f", 6), "\\x00\\x1B[2J\\x7F"},
        // NEL and CSI escaped, a no-break space kept.
        {"\xC2\x85 \xC2\x9B \xC2\xA0", "\\u0085 \\u009B \xC2\xA0"},
        {std::string(79, 'a') + "\n\n", std::string(79, 'a') + "\\n…"},
    };
    // The raw argument is streamed only on failure, into the test's message.
    for (const EchoCase& c : cases) EXPECT_EQ(echoedArgument(c.argument), c.echo) << c.argument;
}

struct OneLineCase {
    std::vector<std::string> words;  // the program in the runtime folder, then its arguments
    std::string firstLine;
};

// The reason stays on the first line, the usage after it: nothing in the argument breaks it. The
// demo, the capture tool and the bench read their options with one table reader.
TEST(CommandLine, ABadArgumentIsEchoedOnOneLineByEachProgram) {
    // The path is taken here so each program is run from the runtime folder by an absolute name.
    const std::string runDir = std::filesystem::current_path().string();
    std::string viewChoices;
    // The expected choices are the view names joined with "|", in the order viewNames gives them.
    for (const char* name : viewNames())
        viewChoices += (viewChoices.empty() ? "" : "|") + std::string(name);
    // Each program prefixes the reason with its own name, and a newline or carriage return inside
    // an argument is escaped so the reason stays on the first line. The capture tool's refusal of
    // a bad tour time follows a wording of its own, and the bench states the range of --runs.
    const std::vector<OneLineCase> cases = {
        {{"vantorrick", "--set", "exposure=1\n"},
         "vantorrick: exposure takes 0.05 to 8, not \"1\\n\""},
        {{"vantorrick", "--set", "expo\rsure=1"},
         "vantorrick: no setting named \"expo\\rsure\" (--list-settings lists them)"},
        {{"vantorrick", "--view", "probe\n"},
         "vantorrick: view takes " + viewChoices + ", not \"probe\\n\""},
        {{"vantorrick", "--view", std::string(130000, 'v')},
         "vantorrick: view takes " + viewChoices + ", not \"" + std::string(80, 'v') + "…\""},
        {{"vantorrick-capture", "--set", "exposure=1\n", "--out", ".", "0"},
         "vantorrick-capture: exposure takes 0.05 to 8, not \"1\\n\""},
        {{"vantorrick-capture", "--out", ".", "1\n"},
         "vantorrick-capture: not a tour time in seconds (0 to 86400): 1\\n"},
        {{"vantorrick-capture", "--out", ".", "-t\n"},
         "vantorrick-capture: unknown option \"-t\\n\""},
        {{"vantorrick-bench", "--fast\n"}, "vantorrick-bench: unknown option \"--fast\\n\""},
        {{"vantorrick-bench", "--runs", "0"}, "vantorrick-bench: --runs must be between 1 and 100"},
    };
    // c is taken by value so that its program name can be made absolute without touching the const
    // list.
    for (OneLineCase c : cases) {
        SCOPED_TRACE(c.firstLine);
        c.words[0] = runDir + "/" + c.words[0];
        const Stop stop = runProgram(c.words);
        EXPECT_EQ(2, stop.status);
        const std::size_t end = stop.output.find('\n');
        EXPECT_EQ(c.firstLine, stop.output.substr(0, end));
        // compare returns 0 only if "usage: " starts right after the first newline, so the reason
        // is exactly one line and the usage comes straight after it.
        EXPECT_EQ(0u, stop.output.compare(end + 1, 7, "usage: "));
    }
}

// A figure or sky file that cannot be used is a command-line mistake for the demo, the capture
// tool and the bench alike: one line naming the file and why, status 2, before any window.
TEST(CommandLine, AFigureOrSkyFileThatCannotBeUsedEndsWithStatus2) {
    const std::string runDir = std::filesystem::current_path().string();
    // runDir is read before the scratch folder is made, and the files below are written by
    // relative name.
    const ScratchDir scratch;
    // The files cover each refusal: an empty model, a 32x32 image that is not twice as wide as
    // high, a readable model that is no image, and a folder that is no regular file.
    writeFile("empty.obj", "");
    writeFile("square.png", equirectPng(32, 32));
    writeFile("pyramid.obj", objText(kPyramidPositions, kPyramidTriangles));
    std::filesystem::create_directory("faces");
    const std::vector<OneLineCase> cases = {
        {{"vantorrick", "--set", "figure-model=missing.glb"},
         "vantorrick: figure-model cannot use \"missing.glb\": no such file"},
        {{"vantorrick", "--set", "figure-model=empty.obj"},
         "vantorrick: figure-model cannot use \"empty.obj\": empty"},
        {{"vantorrick", "--set", "figure-model=faces"},
         "vantorrick: figure-model cannot use \"faces\": not a regular file"},
        {{"vantorrick", "--set", "sky=square.png"},
         "vantorrick: sky cannot use \"square.png\": 32x32, not twice as wide as high as an "
         "equirectangular image is"},
        {{"vantorrick", "--set", "sky=faces"},
         "vantorrick: sky cannot use \"faces\": right.jpg is missing"},
        {{"vantorrick", "--set", "sky="}, "vantorrick: sky takes built-in|PATH, not \"\""},
        {{"vantorrick-capture", "--set", "sky=pyramid.obj", "--out", ".", "0"},
         "vantorrick-capture: sky cannot use \"pyramid.obj\": not an image it can read (PNG, "
         "JPEG or .hdr, at most 8192 wide)"},
        {{"vantorrick-bench", "--set", "figure-model=square.png"},
         "vantorrick-bench: figure-model cannot use \"square.png\": not a model Assimp reads"},
    };
    for (OneLineCase c : cases) {
        SCOPED_TRACE(c.firstLine);
        c.words[0] = runDir + "/" + c.words[0];
        const Stop stop = runProgram(c.words);
        EXPECT_EQ(2, stop.status);
        const std::string first = stop.output.substr(0, stop.output.find('\n'));
        // rfind at position 0 tests for a prefix: the first line must begin with the expected text
        // and may continue after it.
        EXPECT_EQ(first.rfind(c.firstLine, 0), 0u) << first;
    }
    // A file that can be used is taken.
    SettingChoice choice;
    std::string reason;
    // The positive counterpart: the pyramid model refused as a sky is accepted as the figure
    // model.
    EXPECT_TRUE(parseSettingAssignment("figure-model=pyramid.obj", choice, reason)) << reason;
}

// tour-time and --start are read before the tour to play is known, and checked against its length
// once it is, by one rule with one message: the built-in tour's 65 s, or a tour file's own, before
// any window opens.
TEST(CommandLine, ASeekBeyondTheTourPlayedEndsWithStatus2) {
    const std::string runDir = std::filesystem::current_path().string();
    ScratchDir scratch;
    // A tour of two points whose durations of 5 and 5 seconds give it a length of 10 s, the length
    // the file cases expect.
    writeFile("ten.txt",
              "std::vector<glm::vec3> positions = {glm::vec3(0f,0f,3f),\nglm::vec3(1f,2f,3f)};\n"
              "std::vector<float> yaws = {1f, 2f};\nstd::vector<float> pitches = {3f, 4f};\n"
              "std::vector<float> durations = {5f, 5f};\n");
    struct SeekCase {
        std::vector<std::string> args;
        std::string output;
    };
    // 65.5 is beyond the built-in tour's 65 s, and 30 is beyond the file's 10 s; each message
    // names the length of the tour that would be played.
    const SeekCase cases[] = {
        {{"--set", "tour-time=65.5"},
         "vantorrick: tour-time takes 0 to the tour's length, 65, not 65.5\n"},
        {{"--set", "tour-time=30", "--tour", "ten.txt"},
         "vantorrick: tour-time takes 0 to the tour's length, 10, not 30\n"},
        {{"--start", "65.5"}, "vantorrick: --start takes 0 to the tour's length, 65, not 65.5\n"},
        {{"--start", "30", "--tour", "ten.txt"},
         "vantorrick: --start takes 0 to the tour's length, 10, not 30\n"},
    };
    for (const SeekCase& c : cases) {
        // --frames 1 keeps any run that got past the check down to a single frame.
        std::vector<std::string> args = {runDir + "/vantorrick", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Stop stop = runProgram(args);
        EXPECT_EQ(2, stop.status) << c.output;
        // The whole output is compared: this refusal is the only line, with no usage after it,
        // unlike the mistakes above.
        EXPECT_EQ(c.output, stop.output);
    }

    std::vector<SettingChoice> seek(1);
    std::string reason;
    ASSERT_TRUE(parseSettingAssignment("tour-time=10", seek[0], reason)) << reason;
    // The tour's end is inclusive: a seek to 10 is within a 10 s tour and refused in a 9.5 s one.
    EXPECT_TRUE(settingsWithinTour(seek, 10.0f, reason));
    EXPECT_FALSE(settingsWithinTour(seek, 9.5f, reason));
}

TEST(CommandLine, RunsWithTheOptionsItNames) {
    // With no arguments the demo runs, and every option keeps its empty or zero default.
    EXPECT_TRUE(parseCommandLine({}).run);
    const DemoOptions none = parseCommandLine({}).options;
    EXPECT_FALSE(none.freeFlight || none.startGiven);
    EXPECT_EQ(none.frameLimit, 0);
    EXPECT_TRUE(none.settings.empty());
    EXPECT_EQ(none.tourFile, "");
    EXPECT_EQ(none.recordFile, "");
    EXPECT_FALSE(none.glDebug);
    EXPECT_EQ(none.renderDocFrame, 0);

    // Every option at once; "my tour.txt" shows that a value containing a space is taken whole.
    const CommandLine line = parseCommandLine(
        {"--free", "--start", "17.5", "--frames", "12", "--overlay", "--view", "probe", "--tour",
         "my tour.txt", "--record", "next.txt", "--gl-debug", "--renderdoc-frame", "7"});
    ASSERT_TRUE(line.run);
    EXPECT_EQ(line.output, "");
    EXPECT_TRUE(line.options.freeFlight);
    EXPECT_TRUE(line.options.startGiven);
    EXPECT_DOUBLE_EQ(line.options.startTime, 17.5);
    EXPECT_EQ(line.options.frameLimit, 12);
    // --overlay and --view do not set fields of their own: they become two settings, in the order
    // given.
    ASSERT_EQ(line.options.settings.size(), 2u);
    EXPECT_EQ(settingText(line.options.settings[0]), "overlay=on");
    EXPECT_EQ(settingText(line.options.settings[1]), "view=probe");
    EXPECT_EQ(line.options.tourFile, "my tour.txt");
    EXPECT_EQ(line.options.recordFile, "next.txt");
    EXPECT_TRUE(line.options.glDebug);
    EXPECT_EQ(line.options.renderDocFrame, 7);

    // Every name viewNames lists is accepted by --view and echoed back unchanged.
    for (const char* name : viewNames()) {
        const CommandLine named = parseCommandLine({"--view", name});
        ASSERT_TRUE(named.run) << name;
        ASSERT_EQ(named.options.settings.size(), 1u) << name;
        EXPECT_EQ(settingText(named.options.settings[0]), std::string("view=") + name);
    }
}

// --overlay and --view NAME are the overlay and view settings spelled another way: the same
// choice in its place among the --set ones, and the same refusal.
TEST(CommandLine, OverlayAndViewAreSpellingsOfTheirSettings) {
    const std::string longName(131072, 'v');
    struct Spelling {
        std::vector<std::string> option;
        std::vector<std::string> set;
    };
    // Valid and refused names alike ("" and the 131072-character name among them) must give the
    // same result, output and settings by either spelling.
    const Spelling spellings[] = {
        {{"--overlay"}, {"--set", "overlay=on"}},
        {{"--view", "shadow"}, {"--set", "view=shadow"}},
        {{"--view", "depth"}, {"--set", "view=depth"}},
        {{"--view", ""}, {"--set", "view="}},
        {{"--view", longName}, {"--set", "view=" + longName}},
    };
    for (const Spelling& s : spellings) {
        // Only the first 20 characters name the case, so the long name does not flood the trace.
        SCOPED_TRACE(s.set.back().substr(0, 20));
        // Both forms start with the same --set, so the spelling's setting must land after it, in
        // the same place.
        std::vector<std::string> option = {"--set", "exposure=2"};
        std::vector<std::string> set = option;
        option.insert(option.end(), s.option.begin(), s.option.end());
        set.insert(set.end(), s.set.begin(), s.set.end());
        const CommandLine byOption = parseCommandLine(option);
        const CommandLine bySet = parseCommandLine(set);
        EXPECT_EQ(byOption.run, bySet.run);
        EXPECT_EQ(byOption.exitStatus, bySet.exitStatus);
        EXPECT_EQ(byOption.output, bySet.output);
        ASSERT_EQ(byOption.options.settings.size(), bySet.options.settings.size());
        for (std::size_t i = 0; i < bySet.options.settings.size(); ++i)
            EXPECT_EQ(settingText(byOption.options.settings[i]),
                      settingText(bySet.options.settings[i]));
    }
}

class StartOptions : public ::testing::Test {
protected:
    // Each test starts from the built-in tour on the shared camera, since the tests below change
    // it.
    void SetUp() override { setBuiltInPath(camera); }
};

TEST_F(StartOptions, StartPosesTheTourAndTheClockAtThatTime) {
    DemoOptions options;
    options.startGiven = true;
    options.startTime = 30.0;
    startAsAsked(options);
    EXPECT_TRUE(frameState.playCameraPath);
    // The clock is set to the start time; the half-second tolerance allows for time passing before
    // it is read.
    EXPECT_NEAR(glfwGetTime(), 30.0, 0.5);
    // The tour is posed one thirtieth of a second behind the start: 30 - 0.0333 = 29.9667 s.
    EXPECT_NEAR(camera.pathTime, 30.0f - 1.0f / 30.0f, 1e-3f);
}

TEST_F(StartOptions, FreeFlightStartsWhereTheTourBeginsWithTheTourOff) {
    DemoOptions options;
    options.freeFlight = true;
    startAsAsked(options);
    EXPECT_FALSE(frameState.playCameraPath);
    // Free flight turns the tour off and places the camera on its first point with the first yaw.
    EXPECT_EQ(camera.position, camera.pathPositions[0]);
    EXPECT_FLOAT_EQ(camera.yaw, camera.pathYaws[0]);
}

// --free and --start act on the file's tour, so it is installed before them.
TEST_F(StartOptions, TourAndRecordInstallTheFilesTourAndWhereEnterSaves) {
    DemoOptions options;
    options.tourFile = "tour.txt";
    options.tour = {{glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(4.0f, 5.0f, 6.0f)},
                    {10.0f, 20.0f},
                    {-5.0f, 5.0f},
                    {0.5f, 1.5f},
                    {}};
    options.recordFile = "recorded.txt";
    options.freeFlight = true;
    startAsAsked(options);
    // End times accumulate the durations: 0.5, then 0.5 + 1.5 = 2.0. The camera at (1, 2, 3) with
    // yaw 10 is the file's first point, so the free-flight placement used the file's tour.
    EXPECT_EQ(camera.pathEndTimes, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(camera.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(camera.yaw, 10.0f);
    EXPECT_EQ(tourRecordFile, "recorded.txt");
}

TEST_F(StartOptions, NoOptionsLeaveEverythingAsStartUpMadeIt) {
    const FrameState before = frameState;
    const Camera cameraBefore = camera;
    // Empty options leave the clock, the tour state and the camera as they were, and the built-in
    // tour still ends at 65 s.
    startAsAsked(DemoOptions{});
    EXPECT_EQ(frameState.playCameraPath, before.playCameraPath);
    EXPECT_EQ(frameState.lastFrameStart, before.lastFrameStart);
    EXPECT_EQ(camera.position, cameraBefore.position);
    EXPECT_EQ(camera.pathTime, cameraBefore.pathTime);
    EXPECT_EQ(camera.pathEndTimes.back(), 65.0f);
    EXPECT_EQ(tourRecordFile, "");
}

}  // namespace
