// Tour files: what the reader takes from console text (the last complete printout, whatever lies
// between), what it refuses (the demo and the capture tool end with status 2 and one line naming
// the file, the line and the mistake), and that the built-in tour written as a file is the
// built-in tour.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TourFileTest = ::testing::Test;

// Two keyframes as the demo prints them, including angles written as whole numbers with an f
// suffix such as -90f, which the reader must accept.
const std::string kTwoKeyframes =
    "std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f),\n"
    "glm::vec3(1.500000f,-3.250000f,0.125000f)};\n"
    "std::vector<float> yaws = {-90f, -267.176f};\n"
    "std::vector<float> pitches = {0f, 0.5f};\n"
    "std::vector<float> durations = {2.0f, 2.0f};\n";

// The same first two keyframes plus a third, so a case can tell which of two printouts the reader
// took.
const std::string kThreeKeyframes =
    "std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f),\n"
    "glm::vec3(1.500000f,-3.250000f,0.125000f),\n"
    "glm::vec3(-2.349390f,-3.500000f,1.750000f)};\n"
    "std::vector<float> yaws = {-90f, -267.176f, -539.751f};\n"
    "std::vector<float> pitches = {0f, 0.5f, 13.0085f};\n"
    "std::vector<float> durations = {2.0f, 2.0f, 2.0f};\n";

// What kTwoKeyframes must read as; the switch list stays empty because the text has no
// figureSwitches line.
const TourFile kTwoKeyframesRead = {{{0.0f, 0.0f, 3.0f}, {1.5f, -3.25f, 0.125f}},
                                    {-90.0f, -267.176f},
                                    {0.0f, 0.5f},
                                    {2.0f, 2.0f},
                                    {}};

// Positions are compared with a tolerance of 0, so the reader must turn each printed decimal into
// exactly the float the literal names.
void expectSameTour(const TourFile& expected, const TourFile& actual) {
    ASSERT_EQ(expected.positions.size(), actual.positions.size());
    for (std::size_t k = 0; k < expected.positions.size(); ++k)
        EXPECT_TRUE(vec3Near(actual.positions[k], expected.positions[k], 0.0f)) << "keyframe " << k;
    EXPECT_EQ(expected.yaws, actual.yaws);
    EXPECT_EQ(expected.pitches, actual.pitches);
    EXPECT_EQ(expected.durations, actual.durations);
    EXPECT_EQ(expected.figureSwitches, actual.figureSwitches);
}

struct ReadCase {
    const char* name;
    std::string text;
    TourFile expected;
};

TEST_F(TourFileTest, ConsoleTextPlaysItsLastCompletePrintout) {
    // Four copies of the same printout with FPS, center and ratio lines between them; any copy
    // gives the same tour, and the lines between must be skipped.
    const std::string heldEnter = "FPS: 3\n" + kTwoKeyframes + kTwoKeyframes + "FPS: 2\n" +
                                  kTwoKeyframes + "center: (0.000000f,-3.400000f,3.000000f)\n" +
                                  "ratio: 1.550000\n" + kTwoKeyframes;
    // Each case's text, when read, must give its expected tour.
    const std::vector<ReadCase> cases = {
        {"one printout", kTwoKeyframes, kTwoKeyframesRead},
        {"a held Enter: the same printout repeated among FPS and tuning lines", heldEnter,
         kTwoKeyframesRead},
        {"the recording grew between presses: the last printout",
         kThreeKeyframes + "FPS: 4\n" + kTwoKeyframes, kTwoKeyframesRead},
        {"the first printout's start scrolled away",
         "glm::vec3(1.500000f,-3.250000f,0.125000f)};\nstd::vector<float> yaws = {1f, 2f};\n" +
             kTwoKeyframes,
         kTwoKeyframesRead},
        {"a printout cut short at the end: the complete one before it",
         kTwoKeyframes + kThreeKeyframes.substr(0, kThreeKeyframes.find("std::vector<float> p")),
         kTwoKeyframesRead},
        {"a printout broken off by another line: the complete one before it",
         kTwoKeyframes + "std::vector<glm::vec3> positions = {glm::vec3(1f,2f,3f),\nFPS: 3\n",
         kTwoKeyframesRead},
        {"Windows line ends, indents, edited durations and a switch line before the printout",
         "std::vector<int> figureSwitches = {1};\r\n"
         "  std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f),\r\n"
         "  glm::vec3(1.500000f,-3.250000f,0.125000f)};\r\n"
         "std::vector<float> yaws = {-90f, -267.176f};\r\n"
         "std::vector<float> pitches = {0f, 0.5f};\r\n"
         "std::vector<float> durations = {0.25f, 7};\r\n",
         {kTwoKeyframesRead.positions,
          kTwoKeyframesRead.yaws,
          kTwoKeyframesRead.pitches,
          {0.25f, 7.0f},
          {1}}},
        {"saved with a UTF-8 byte-order mark", "\xEF\xBB\xBF" + kTwoKeyframes, kTwoKeyframesRead},
        {"one keyframe, switching at the start of each loop",
         "std::vector<glm::vec3> positions = {glm::vec3(1f,2f,3f)};\n"
         "std::vector<float> yaws = {10f};\nstd::vector<float> pitches = {-5f};\n"
         "std::vector<float> durations = {2.0f};\nstd::vector<int> figureSwitches = {0};\n",
         {{{1.0f, 2.0f, 3.0f}}, {10.0f}, {-5.0f}, {2.0f}, {0}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TourFile tour;
        std::string error;
        // The text is passed directly, so the file name serves only as the prefix of any error.
        ASSERT_TRUE(parseTourText(c.text, "tour.txt", tour, error)) << error;
        expectSameTour(c.expected, tour);
    }
}

struct MistakeCase {
    std::string file;
    // Unwritten cases rely on what the test sets up before the loop, the folder and the pipe, or
    // on nothing existing at the name.
    bool written;  // false: the test leaves the file as it is (missing, or a folder)
    std::string text;
    // The exact error; each program prints it after its own name and a colon.
    std::string message;
};

const std::string kPositionsStart = "std::vector<glm::vec3> positions = {";
const std::string kPositionsTwo = kPositionsStart + "glm::vec3(0f,0f,3f),\nglm::vec3(1f,2f,3f)};\n";
const std::string kAnglesTwo =
    "std::vector<float> yaws = {1f, 2f};\nstd::vector<float> pitches = {3f, 4f};\n";

const std::string kNoPrintout =
    "no recorded path in it (no line starts with \"std::vector<glm::vec3> positions = {\")";
// The accepted range is open at 0 and closed at 86400: zero is refused, 86400 itself would pass,
// 86400.001 does not.
const std::string kDurationRange = "a duration is more than 0 and at most 86400 seconds";

// For example durations("2.0f, -1.5f") gives the line std::vector<float> durations = {2.0f,
// -1.5f};.
std::string durations(const std::string& entries) {
    return "std::vector<float> durations = {" + entries + "};\n";
}

// A switch line naming keyframes 0 to count - 1 and then 0 once more.
std::string manySwitches(int count) {
    // For example manySwitches(3) gives std::vector<int> figureSwitches = {0, 1, 2, 0}; the only
    // repeat is the closing 0, so it is found only at the very end of the line.
    std::string line = "std::vector<int> figureSwitches = {";
    for (int k = 0; k < count; ++k) line += std::to_string(k) + ", ";
    return line + "0};\n";
}

const std::vector<MistakeCase>& mistakeCases() {
    // Error line numbers count from 1; an incomplete printout is reported at the line its
    // positions start on, a wrong count or value at the line that holds it.
    static const std::vector<MistakeCase> cases = {
        {"missing.txt", false, "", "missing.txt: cannot read it: No such file or directory"},
        {"folder", false, "", "folder: cannot read it: not a regular file"},
        {"pipe", false, "", "pipe: cannot read it: not a regular file"},
        {"empty.txt", true, "", "empty.txt: " + kNoPrintout},
        {"fps.txt", true, "FPS: 3\nFPS: 4\n", "fps.txt: " + kNoPrintout},
        {"positions.txt", true, "FPS: 3\n" + kPositionsStart + "glm::vec3(0f,0f,3f),\n",
         "positions.txt:2: incomplete printout: its positions list has no end (\"};\")"},
        {"yaws.txt", true, kPositionsStart + "glm::vec3(0f,0f,3f)};\nFPS: 3\n",
         "yaws.txt:1: incomplete printout: no yaws line follows its positions"},
        {"durations.txt", true,
         kPositionsStart + "glm::vec3(0f,0f,3f)};\nstd::vector<float> yaws = {1f};\n" +
             "std::vector<float> pitches = {3f};\n",
         "durations.txt:1: incomplete printout: no durations line follows its pitches"},
        {"nokeyframes.txt", true,
         kPositionsStart + "};\nstd::vector<float> yaws = {};\nstd::vector<float> pitches = {};\n" +
             "std::vector<float> durations = {};\n",
         "nokeyframes.txt:1: the recorded path is empty (Delete records keyframes)"},
        {"shortyaws.txt", true, kPositionsTwo + "std::vector<float> yaws = {1f};\n",
         "shortyaws.txt:3: 1 yaws for 2 positions"},
        {"longpitches.txt", true,
         kPositionsTwo + "std::vector<float> yaws = {1f, 2f};\n" +
             "std::vector<float> pitches = {3f, 4f, 5f};\n",
         "longpitches.txt:4: 3 pitches for 2 positions"},
        {"shortdurations.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f"),
         "shortdurations.txt:5: 1 durations for 2 positions"},
        {"negative.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, -1.5f"),
         "negative.txt:5: keyframe 1 lasts -1.5 s; " + kDurationRange},
        {"zero.txt", true, kPositionsTwo + kAnglesTwo + durations("0f, 2.0f"),
         "zero.txt:5: keyframe 0 lasts 0 s; " + kDurationRange},
        {"long.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, 86401f"),
         "long.txt:5: keyframe 1 lasts 86401 s; " + kDurationRange},
        {"justover.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, 86400.001f"),
         "justover.txt:5: keyframe 1 lasts 86400.001 s; " + kDurationRange},
        {"tiny.txt", true, kPositionsTwo + kAnglesTwo + durations("1e-50f, 2.0f"),
         "tiny.txt:5: keyframe 0 lasts 1e-50 s, which a float holds as 0; " + kDurationRange},
        {"nan.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, nanf"),
         "nan.txt:5: \"nanf\" is not a finite number"},
        {"inf.txt", true, kPositionsTwo + kAnglesTwo + durations("1e39f, 2.0f"),
         "inf.txt:5: \"1e39f\" is not a finite number"},
        {"infinity.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, inf"),
         "infinity.txt:5: \"inf\" is not a finite number"},
        {"infinityf.txt", true, kPositionsTwo + kAnglesTwo + durations("-Infinityf, 2.0f"),
         "infinityf.txt:5: \"-Infinityf\" is not a finite number"},
        {"hex.txt", true, kPositionsTwo + kAnglesTwo + durations("2.0f, 0x10f"),
         "hex.txt:5: \"0x10f\" is not a number"},
        {"nul.txt", true,
         kPositionsStart + "glm::vec3(1" + std::string(1, '\0') + " 9e99f,0f,3f)};\n",
         "nul.txt:1: \"1\\x00\" is not a number"},
        {"escape.txt", true, kPositionsStart + "glm::vec3(1\x1b[2J,0f,3f)};\n",
         "escape.txt:1: \"1\\x1B[2J\" is not a number"},
        {"large.txt", true, std::string(kLargestTourFile + 1, '\n'),
         "large.txt: cannot read it: 16777217 bytes; a tour file is at most 16777216 bytes"},
        {"typo.txt", true, kPositionsStart + "glm::vec3(0f,0f,3f),\nglm::vec3(1.0f,2.O5f,3f)};\n",
         "typo.txt:2: \"2.O5f\" is not a number"},
        {"vector.txt", true, kPositionsStart + "glm::vec3(0f,0f)};\n",
         "vector.txt:1: a position is written glm::vec3(x,y,z)"},
        {"separator.txt", true, kPositionsTwo + "std::vector<float> yaws = {1f 2f};\n",
         "separator.txt:3: \",\" or \"}\" must follow each number"},
        {"unended.txt", true, kPositionsTwo + "std::vector<float> yaws = {1f, 2f}\n",
         "unended.txt:3: \"};\" must end the line"},
        {"switchrange.txt", true,
         kPositionsTwo + kAnglesTwo + durations("2.0f, 2.0f") +
             "std::vector<int> figureSwitches = {1, 2};\n",
         "switchrange.txt:6: figureSwitches names keyframe 2, but the tour's keyframes are 0 to 1"},
        {"switchnumber.txt", true, "std::vector<int> figureSwitches = {0.5};\n",
         "switchnumber.txt:1: \"0.5\" is not a keyframe number"},
        {"switchtwice.txt", true, "std::vector<int> figureSwitches = {1, 1};\n",
         "switchtwice.txt:1: keyframe 1 is named twice"},
        // Seven megabytes: each number compared with every earlier one would take minutes.
        {"switchmany.txt", true, manySwitches(1000000),
         "switchmany.txt:1: keyframe 0 is named twice"},
    };
    // Built once and reused; the large and switchmany texts are megabytes long.
    return cases;
}

TEST_F(TourFileTest, AMistakeEndsDemoAndCaptureWithStatus2AndOneLineBeforeAnyWindow) {
    // The programs are run by absolute path from the starting directory, because the files below
    // are made by relative names inside the scratch folder.
    const std::string runDir = std::filesystem::current_path().string();
    ScratchDir scratch;
    std::filesystem::create_directory("folder");
    ASSERT_EQ(0, ::mkfifo("pipe", 0600));  // opening it would wait for a writer
    for (const MistakeCase& c : mistakeCases()) {
        SCOPED_TRACE(c.file);
        // Written only now, so a file such as large.txt exists only for the cases from its own
        // onward.
        if (c.written) writeFile(c.file, c.text);

        TourFile tour;
        std::string error;
        // The reader itself must refuse the file, with the very message both programs print.
        EXPECT_FALSE(readTourFile(c.file, tour, error));
        EXPECT_EQ(c.message, error);

        // --frames 1 and a single still keep a run short should the file be taken by mistake.
        const Stop demo = runProgram({runDir + "/vantorrick", "--tour", c.file, "--frames", "1"});
        // Status 2 with exactly one line of output: the program stops on the bad file before it
        // opens any window or renders anything.
        EXPECT_EQ(2, demo.status);
        EXPECT_EQ("vantorrick: " + c.message + "\n", demo.output);
        const Stop capture =
            runProgram({runDir + "/vantorrick-capture", "--tour", c.file, "--out", ".", "0"});
        EXPECT_EQ(2, capture.status);
        EXPECT_EQ("vantorrick-capture: " + c.message + "\n", capture.output);
    }
}

struct RecordTargetCase {
    std::string file;
    std::string shown;  // the name as the message shows it
    std::string kind;
};

// Saving would rename a regular file over whatever is at the name: checked before the demo
// starts, so that it never replaces a device, a pipe, a folder or a socket.
TEST_F(TourFileTest, ARecordFileThatIsNoFileEndsTheDemoWithStatus2BeforeAnyWindow) {
    const std::string runDir = std::filesystem::current_path().string();
    ScratchDir scratch;
    std::filesystem::create_directory("folder");
    ASSERT_EQ(0, ::mkfifo("pipe", 0600));
    // A pipe whose name holds a newline: the message must show it as \n so that the error stays on
    // one line.
    ASSERT_EQ(0, ::mkfifo("new\nline", 0600));
    // Binding a Unix socket to the name socket creates a socket file in the scratch folder for the
    // last but one kind of target.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    const std::vector<RecordTargetCase> cases = {
        {"/dev/null", "/dev/null", "a character device"},
        {"folder", "folder", "a directory"},
        {"pipe", "pipe", "a named pipe"},
        {"socket", "socket", "a socket"},
        {"new\nline", "new\\nline", "a named pipe"},
    };
    for (const RecordTargetCase& c : cases) {
        SCOPED_TRACE(c.file);
        // --frames 1 keeps the run to a single frame should the name be accepted.
        const Stop demo = runProgram({runDir + "/vantorrick", "--record", c.file, "--frames", "1"});
        EXPECT_EQ(2, demo.status);
        EXPECT_EQ("vantorrick: " + c.shown + ": --record cannot save a tour there: " + c.kind +
                      ", not a regular file\n",
                  demo.output);
    }
    ::close(listener);
}

// The tour file in docs/ is how a user starts from the built-in tour: it must be that tour.
TEST_F(TourFileTest, TheBuiltInTourAsAFileIsTheBuiltInTour) {
    TourFile tour;
    std::string error;
    // The path is relative to the tests folder that the build names in VANTORRICK_TESTS_DIR.
    ASSERT_TRUE(readTourFile(VANTORRICK_TESTS_DIR "/../docs/builtin-tour.txt", tour, error))
        << error;
    Camera fromFile;
    // Both cameras start default-built, so any difference after this comes from the tour alone.
    installTour(fromFile, tour);
    Camera builtIn;
    setBuiltInPath(builtIn);

    ASSERT_EQ(builtIn.pathPositions.size(), fromFile.pathPositions.size());
    for (std::size_t k = 0; k < builtIn.pathPositions.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(vec3Near(fromFile.pathPositions[k], builtIn.pathPositions[k], 0.0f));
        // The addresses are compared: each keyframe must toggle the very same flag object as the
        // built-in tour does, not only an equal value.
        EXPECT_EQ(&builtIn.pathFlags[k].get(), &fromFile.pathFlags[k].get());
    }
    EXPECT_EQ(builtIn.pathYaws, fromFile.pathYaws);
    EXPECT_EQ(builtIn.pathPitches, fromFile.pathPitches);
    EXPECT_EQ(builtIn.pathDurations, fromFile.pathDurations);
    // The end times are compared as well, so the durations from the file must add up exactly as
    // the built-in ones do.
    EXPECT_EQ(builtIn.pathEndTimes, fromFile.pathEndTimes);
}

// Without a switch line no keyframe touches the figure: every flag is the spare one.
TEST_F(TourFileTest, AFileTourSwitchesTheFigureOnlyWhereItSaysSo) {
    TourFile tour = kTwoKeyframesRead;
    Camera subject;
    installTour(subject, tour);
    // With no switch line every keyframe points at spareKeyframeFlag, so playing the tour never
    // changes the figure.
    for (const auto& flag : subject.pathFlags) EXPECT_EQ(&spareKeyframeFlag, &flag.get());

    // Naming keyframe 1 ties that keyframe to the reflection flag and leaves keyframe 0 on the
    // spare one.
    tour.figureSwitches = {1};
    // Installing again onto the same camera replaces the flags the first install set.
    installTour(subject, tour);
    EXPECT_EQ(&spareKeyframeFlag, &subject.pathFlags[0].get());
    EXPECT_EQ(&frameState.useReflection, &subject.pathFlags[1].get());
}

}  // namespace
