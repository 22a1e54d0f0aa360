// The keyboard through a scripted key-state query: toggles and their latches, the keys that only
// work in free flight, the tuning echoes and the recorded-path printout, byte for byte.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"

#include <gtest/gtest.h>
#include "GlTestEnvironment.h"
#include "KeyPresses.h"

#include <GLFW/glfw3.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Keys = std::set<int>;

// The set of keys the scripted query reports as down; frame() replaces it whole, so a key is down
// only in frames whose set lists it.
Keys heldKeys;

// Reports GLFW_PRESS for exactly the keys in heldKeys and GLFW_RELEASE for every other key,
// whatever window is passed.
int scriptedKeyState(GLFWwindow*, int key) {
    return heldKeys.count(key) ? GLFW_PRESS : GLFW_RELEASE;
}

// Drives processInput through the global keyState hook, so each test chooses the held keys frame
// by frame instead of reading a real keyboard.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(&latchedKeyState, keyState) << "the demo reads keys through its press latch";
        // From here on processInput reads heldKeys; the recorded-path vectors are globals, so they
        // are emptied so no keyframes are left over from an earlier test.
        keyState = scriptedKeyState;
        heldKeys.clear();
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
    }

    // One frame's keyboard handling with exactly these keys down; returns what it printed.
    static std::string frame(const Keys& keys) {
        heldKeys = keys;
        // Everything processInput writes to standard output during the frame is returned, so tests
        // can compare echoes and printouts exactly.
        return captureStdout([] { processInput(testWindow()); });
    }

    // Leaving path playback enables the keys that only work in free flight; a frame time of 0.016
    // makes one W frame move 0.08, which implies a speed of 5 units per second.
    static void freeFlight() {
        frameState.playCameraPath = false;
        frameState.frameTime = 0.016f;
    }
};

// The flag is a pointer to a FrameState bool, so one loop checks any toggle; frames[i] and
// expected[i] are read in pairs.
struct ToggleCase {
    const char* name;
    bool playing;
    bool FrameState::*flag;
    std::vector<Keys> frames;
    std::vector<bool> expected;  // the flag after each frame
};

TEST_F(ControlsTest, TogglesFollowTheirLatches) {
    // Trace of the Q/C case: in frames 1 and 2 Q leaves the tour and sets the Q latch, so C is
    // ignored and stays true; in frame 3 Q is up but the latch is still set, so C is still
    // blocked; only in frame 4 does C flip it to false.
    const std::vector<ToggleCase> cases = {
        {"Q tapped over several frames flips once", true, &FrameState::playCameraPath,
         {{GLFW_KEY_Q}, {GLFW_KEY_Q}, {GLFW_KEY_Q}, {}, {GLFW_KEY_Q}, {GLFW_KEY_Q}},
         {false, false, false, false, true, true}},
        {"R held flips once until released", false, &FrameState::useReflection,
         {{GLFW_KEY_R}, {GLFW_KEY_R}, {GLFW_KEY_R}, {}, {GLFW_KEY_R}},
         {false, false, false, false, true}},
        {"F flips every frame held", true, &FrameState::showFps,
         {{GLFW_KEY_F}, {GLFW_KEY_F}, {GLFW_KEY_F}, {}},
         {true, false, true, true}},
        {"F works in free flight too", false, &FrameState::showFps, {{GLFW_KEY_F}}, {true}},
        {"C flips every frame held", true, &FrameState::animateLightColor,
         {{GLFW_KEY_C}, {GLFW_KEY_C}, {GLFW_KEY_C}, {}},
         {false, true, false, false}},
        {"C is blocked while the Q latch is set, including the frame Q is released", true,
         &FrameState::animateLightColor,
         {{GLFW_KEY_Q, GLFW_KEY_C}, {GLFW_KEY_Q, GLFW_KEY_C}, {GLFW_KEY_C}, {GLFW_KEY_C}},
         {true, true, true, false}},
        {"R does nothing while the path plays", true, &FrameState::useReflection,
         {{GLFW_KEY_R}, {}, {GLFW_KEY_R}},
         {true, true, true}},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a default FrameState with both latches clear, so no flag or latch
        // state carries over from the previous case.
        frameState = FrameState{};
        frameState.playCameraPath = c.playing;
        playToggleLatch = false;
        reflectToggleLatch = false;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Toggles print nothing, so each frame's output must be empty.
            EXPECT_EQ("", frame(c.frames[i]));
            EXPECT_EQ(c.expected[i], frameState.*c.flag) << "after frame " << i;
        }
    }
}

TEST_F(ControlsTest, FRestartsTheFpsWindowAtTheCurrentClock) {
    // The clock is set to 250 s, and the new window start may be at most 10 s later to allow for
    // time passing; the frame without F must leave it exactly where it was.
    glfwSetTime(250.0);
    frame({GLFW_KEY_F});
    EXPECT_GE(frameState.fpsWindowStart, 250.0);
    EXPECT_LT(frameState.fpsWindowStart, 260.0);
    const double restarted = frameState.fpsWindowStart;
    frame({});
    EXPECT_EQ(restarted, frameState.fpsWindowStart);
}

TEST_F(ControlsTest, EscapeMarksTheWindowToCloseInBothModes) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "playing" : "free flight");
        frameState.playCameraPath = playing;
        // The close flag is cleared before each mode so that the empty frame can show that only
        // Escape sets it.
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
        frame({});
        EXPECT_FALSE(glfwWindowShouldClose(testWindow()));
        frame({GLFW_KEY_ESCAPE});
        EXPECT_TRUE(glfwWindowShouldClose(testWindow()));
    }
    // The test window is shared, so the flag is cleared again and later tests do not start with a
    // window that is marked to close.
    glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
}

TEST_F(ControlsTest, WhilePlayingTheFreeFlightKeysDoNothing) {
    const Keys ignored = {GLFW_KEY_W,     GLFW_KEY_S,     GLFW_KEY_A,     GLFW_KEY_D,
                          GLFW_KEY_DELETE, GLFW_KEY_ENTER, GLFW_KEY_R,     GLFW_KEY_X,
                          GLFW_KEY_Y,     GLFW_KEY_Z,     GLFW_KEY_UP,    GLFW_KEY_DOWN,
                          GLFW_KEY_LEFT_SHIFT};
    // A large frame time makes any movement obvious; the position is compared with zero tolerance.
    frameState.frameTime = 0.1f;
    const Camera before = camera;
    for (int key : ignored) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        EXPECT_EQ("", frame({key}));
    }
    // Left Shift is in the set too, so the negated tuning steps are also checked to do nothing
    // while the path plays.
    EXPECT_EQ("", frame(ignored));
    EXPECT_TRUE(vec3Near(camera.position, before.position, 0.0f));
    EXPECT_TRUE(recordedPositions.empty());
    EXPECT_TRUE(frameState.useReflection);
    // These are the starting center and ratio that the echo tests step from, so any tuning step
    // would show here.
    EXPECT_TRUE(vec3Near(frameState.captureCenter, glm::vec3(0.0f, -3.5f, 3.0f), 0.0f));
    EXPECT_EQ(1.54f, frameState.refractiveIndex);
    EXPECT_TRUE(frameState.playCameraPath);
}

struct MoveKeysCase {
    const char* name;
    Keys keys;
    glm::vec3 expected;
};

// Each case starts from a fresh Camera at z = 3, with vectors rebuilt from its angles; one frame
// at 0.016 s moves 0.08 along an axis. W and S together cancel out, and W with D moves the full
// 0.08 along each axis rather than a normalised diagonal.
TEST_F(ControlsTest, MovementKeysFlyTheCameraByTheFrameTime) {
    const std::vector<MoveKeysCase> cases = {
        {"W forward", {GLFW_KEY_W}, {0.0f, 0.0f, 2.92f}},
        {"S backward", {GLFW_KEY_S}, {0.0f, 0.0f, 3.08f}},
        {"A left", {GLFW_KEY_A}, {-0.08f, 0.0f, 3.0f}},
        {"D right", {GLFW_KEY_D}, {0.08f, 0.0f, 3.0f}},
        {"W and S cancel", {GLFW_KEY_W, GLFW_KEY_S}, {0.0f, 0.0f, 3.0f}},
        {"W and D move diagonally", {GLFW_KEY_W, GLFW_KEY_D}, {0.08f, 0.0f, 2.92f}},
    };
    for (const MoveKeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera = Camera{};
        // The movement uses the camera's direction vectors, so they are derived from yaw and pitch
        // before the frame; otherwise they would be unset.
        updateVectors(camera);
        freeFlight();
        EXPECT_EQ("", frame(c.keys));
        EXPECT_TRUE(vec3Near(camera.position, c.expected, 1e-6f));
    }
}

struct EchoCase {
    const char* name;
    Keys keys;
    std::string output;
};

TEST_F(ControlsTest, TuningKeysEchoTheNewValue) {
    // Starting from center (0,-3.5,3) and ratio 1.54: each axis key adds 0.1 (Y gives -3.4), Left
    // Shift makes the step -0.1 (-3.6), and Right Shift does not. Within one frame Y is handled
    // before X and X before Z, and each key prints the running value. Up adds 0.01 and Down
    // subtracts it, so pressing both prints 1.55 and then 1.54.
    const std::vector<EchoCase> cases = {
        {"Y", {GLFW_KEY_Y}, "center: (0.000000f,-3.400000f,3.000000f)\n"},
        {"Left Shift + Y", {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_Y},
         "center: (0.000000f,-3.600000f,3.000000f)\n"},
        {"Right Shift does not negate", {GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_Y},
         "center: (0.000000f,-3.400000f,3.000000f)\n"},
        {"X", {GLFW_KEY_X}, "center: (0.100000f,-3.500000f,3.000000f)\n"},
        {"Left Shift + Z", {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_Z},
         "center: (0.000000f,-3.500000f,2.900000f)\n"},
        {"X and Y together print the Y line first", {GLFW_KEY_X, GLFW_KEY_Y},
         "center: (0.000000f,-3.400000f,3.000000f)\n"
         "center: (0.100000f,-3.400000f,3.000000f)\n"},
        {"X, Y and Z with Left Shift", {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_X, GLFW_KEY_Y, GLFW_KEY_Z},
         "center: (0.000000f,-3.600000f,3.000000f)\n"
         "center: (-0.100000f,-3.600000f,3.000000f)\n"
         "center: (-0.100000f,-3.600000f,2.900000f)\n"},
        {"Up", {GLFW_KEY_UP}, "ratio: 1.550000\n"},
        {"Down", {GLFW_KEY_DOWN}, "ratio: 1.530000\n"},
        {"Up and Down together", {GLFW_KEY_UP, GLFW_KEY_DOWN},
         "ratio: 1.550000\nratio: 1.540000\n"},
    };
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default center and ratio, so its echo does not depend on the
        // case before it.
        frameState = FrameState{};
        freeFlight();
        EXPECT_EQ(c.output, frame(c.keys));
    }
}

// Unlike the latched toggles, a held tuning key steps again every frame, and each frame continues
// from the value the previous frame left.
TEST_F(ControlsTest, TuningKeysStepOncePerFrameHeld) {
    freeFlight();
    EXPECT_EQ("center: (0.000000f,-3.400000f,3.000000f)\n", frame({GLFW_KEY_Y}));
    EXPECT_EQ("center: (0.000000f,-3.300000f,3.000000f)\n", frame({GLFW_KEY_Y}));
    EXPECT_EQ("ratio: 1.550000\n", frame({GLFW_KEY_UP}));
    EXPECT_EQ("ratio: 1.560000\n", frame({GLFW_KEY_UP}));
    // Float sums of 0.01 steps are not exactly 1.56, so a tolerance is used here rather than exact
    // equality.
    EXPECT_NEAR(1.56f, frameState.refractiveIndex, 1e-6f);
}

// One camera pose: the values Delete captures from the camera.
struct Keyframe {
    glm::vec3 position;
    float yaw;
    float pitch;
};

struct PrintoutCase {
    const char* name;
    std::vector<Keyframe> keyframes;
    std::string output;
};

// Positions are printed through formatVec3 and joined by ",\n". Yaws and pitches use the stream's
// default six significant digits plus "f", so -267.17599 prints as -267.176f and -90 prints as
// -90f. Each keyframe gets a duration of 2.0f, and empty lists print as {}.
TEST_F(ControlsTest, EnterPrintsTheRecordedPathAsSource) {
    const std::vector<PrintoutCase> cases = {
        {"no keyframe prints empty lists", {},
         "std::vector<glm::vec3> positions = {};\n"
         "std::vector<float> yaws = {};\n"
         "std::vector<float> pitches = {};\n"
         "std::vector<float> durations = {};\n"},
        {"one keyframe", {{{0.0f, 0.0f, 3.0f}, -90.0f, 0.0f}},
         "std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f)};\n"
         "std::vector<float> yaws = {-90f};\n"
         "std::vector<float> pitches = {0f};\n"
         "std::vector<float> durations = {2.0f};\n"},
        {"three keyframes",
         {{{0.0f, 0.0f, 3.0f}, -90.0f, 0.0f},
          {{1.5f, -3.25f, 0.125f}, -267.17599f, 0.5f},
          {{-2.34939f, -3.5f, 1.75f}, -539.751f, 13.0085f}},
         "std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f),\n"
         "glm::vec3(1.500000f,-3.250000f,0.125000f),\n"
         "glm::vec3(-2.349390f,-3.500000f,1.750000f)};\n"
         "std::vector<float> yaws = {-90f, -267.176f, -539.751f};\n"
         "std::vector<float> pitches = {0f, 0.5f, 13.0085f};\n"
         "std::vector<float> durations = {2.0f, 2.0f, 2.0f};\n"},
    };
    for (const PrintoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        freeFlight();
        for (const Keyframe& k : c.keyframes) {
            camera.position = k.position;
            camera.yaw = k.yaw;
            camera.pitch = k.pitch;
            // Delete captures the current camera pose and prints nothing.
            EXPECT_EQ("", frame({GLFW_KEY_DELETE}));
        }
        EXPECT_EQ(c.output, frame({GLFW_KEY_ENTER}));
        // Enter is not latched and printing does not clear the recording, so a second Enter frame
        // prints the same text.
        EXPECT_EQ(c.output, frame({GLFW_KEY_ENTER})) << "Enter prints the whole path each frame";
    }
}

TEST_F(ControlsTest, DeleteRecordsOneKeyframePerFrameBeforeEnterPrints) {
    freeFlight();
    // Delete is not latched, so five frames with it held record five copies of the same pose.
    for (int i = 0; i < 5; ++i) frame({GLFW_KEY_DELETE});
    ASSERT_EQ(5u, recordedPositions.size());
    ASSERT_EQ(5u, recordedYaws.size());
    ASSERT_EQ(5u, recordedPitches.size());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(vec3Near(recordedPositions[i], glm::vec3(0.0f, 0.0f, 3.0f), 0.0f));
        EXPECT_EQ(-90.0f, recordedYaws[i]);
        EXPECT_EQ(0.0f, recordedPitches[i]);
    }

    recordedPositions.clear();
    recordedYaws.clear();
    recordedPitches.clear();
    // With Delete and Enter in the same frame, the printout already contains the new keyframe, so
    // Delete is handled before Enter.
    EXPECT_EQ("std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f)};\n"
              "std::vector<float> yaws = {-90f};\n"
              "std::vector<float> pitches = {0f};\n"
              "std::vector<float> durations = {2.0f};\n",
              frame({GLFW_KEY_DELETE, GLFW_KEY_ENTER}));
}

// Reads the file in binary mode so bytes compare exactly; a file that cannot be opened yields an
// empty string.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Fly, record, Enter with --record, play the saved file: at each keyframe's time the camera is
// where and as it was recorded, to the printout's precision (positions to six decimals, angles
// to six significant digits). Playback turns the shorter way, so a yaw may come back a whole turn
// away; the camera faces the same way.
TEST_F(ControlsTest, APathSavedByEnterPlaysBackThroughItsRecordedKeyframes) {
    ScratchDir scratch;
    // Enter also writes its printout to this file.
    tourRecordFile = "flight.txt";
    freeFlight();
    // Values carry more digits than the printout keeps, and -449.276 lies more than a full turn
    // from zero, so rounding and yaw wrapping are both exercised.
    const std::vector<Keyframe> flown = {
        {{0.1234567f, -3.5f, 2.0000004f}, -267.17599f, 12.345678f},
        {{-2.3493901f, -3.7f, 5.4539623f}, -40.0f, -7.3622799f},
        {{1.7412f, -4.0366993f, 0.0f}, -449.27601f, 0.26653302f},
    };
    for (const Keyframe& k : flown) {
        camera.position = k.position;
        camera.yaw = k.yaw;
        camera.pitch = k.pitch;
        frame({GLFW_KEY_DELETE});
    }
    const std::string printed = frame({GLFW_KEY_ENTER});
    // The saved file must match the stdout printout byte for byte.
    EXPECT_EQ(printed, fileText("flight.txt"));

    TourFile tour;
    std::string error;
    ASSERT_TRUE(readTourFile("flight.txt", tour, error)) << error;
    Camera player;
    installTour(player, tour);
    for (std::size_t k = 0; k < flown.size(); ++k) {
        SCOPED_TRACE(k);
        // Path time 2k, in steps of half a second (a step of no length poses keyframe 0).
        frameState.frameTime = k == 0 ? 0.0f : 0.5f;
        // Each keyframe lasts 2.0 s, so keyframe k is posed at path time 2k: one zero-length step
        // for k = 0, then four 0.5 s steps for each later keyframe (times 0, 2 and 4). These sums
        // are exact in float, so the path time is compared exactly.
        for (int step = 0; step < (k == 0 ? 1 : 4); ++step) updatePath(player);
        ASSERT_EQ(2.0f * k, player.pathTime);
        EXPECT_TRUE(vec3Near(player.position, flown[k].position, 1e-6f));
        // Allows six-significant-digit rounding: for -267.17599 the tolerance is about 0.00134,
        // which covers the printed -267.176.
        const auto sixDigits = [](float angle) { return 5e-6f * std::fabs(angle) + 1e-6f; };
        // std::remainder folds the difference into [-180, 180], so a yaw that comes back 360
        // degrees away from the recorded one still counts as a match.
        EXPECT_NEAR(0.0f, std::remainder(player.yaw - flown[k].yaw, 360.0f),
                    sixDigits(flown[k].yaw));
        EXPECT_NEAR(flown[k].pitch, player.pitch, sixDigits(flown[k].pitch));
    }
}

const std::string kOneKeyframePrintout =
    "std::vector<glm::vec3> positions = {glm::vec3(0.000000f,0.000000f,3.000000f)};\n"
    "std::vector<float> yaws = {-90f};\n"
    "std::vector<float> pitches = {0f};\n"
    "std::vector<float> durations = {2.0f};\n";
const std::string kEmptyPrintout =
    "std::vector<glm::vec3> positions = {};\n"
    "std::vector<float> yaws = {};\n"
    "std::vector<float> pitches = {};\n"
    "std::vector<float> durations = {};\n";
// At 5000 bytes this is longer than any printout here, so a save that failed to truncate the file
// would leave stray x characters.
const std::string kOldTour(5000, 'x');
const std::string kLongName = std::string(251, 't') + ".txt";  // the most a name may have

// Every entry under the working directory, one line each in name order: its kind, and a regular
// file's text or a link's target. A test compares what is there before and after with this.
std::string folderListing() {
    std::vector<std::string> lines;
    // Symlink is tested first because is_regular_file and is_directory follow links, so a link
    // would otherwise be listed as its target's kind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        std::string line = entry.path().string() + ": ";
        if (entry.is_symlink())
            line += "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            line += "file " + fileText(entry.path().string());
        else if (entry.is_directory())
            line += "folder";
        else
            line += "other";
        lines.push_back(line);
    }
    // The lines are sorted so the listing does not depend on the iterator's order.
    std::sort(lines.begin(), lines.end());
    std::string listing;
    for (const std::string& line : lines) listing += line + "\n";
    return listing;
}

void makeSocket(const std::string& path) {
    // Binding a Unix-domain socket creates a socket file at the path; closing the listener leaves
    // that file in place for the test.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ::close(listener);
}

struct SaveCase {
    const char* name;
    std::string file;                // --record's file
    std::function<void()> arrange;   // puts there what is at the name, and around it, before
    Keys keys;                       // the one frame's keys, in free flight
    std::string printed;             // everything the frame prints
    std::string listing;             // the folder afterwards (folderListing)
};

TEST_F(ControlsTest, EnterSavesTheWholeTourOrSaysWhyAndLeavesWhatWasThere) {
    const Keys deleteEnter = {GLFW_KEY_DELETE, GLFW_KEY_ENTER};
    // Each case checks both the printed text and the folder afterwards. A failed save keeps every
    // existing entry unchanged, and a symbolic link is replaced by a regular file while its target
    // keeps the old text. The stdout printout is produced even when the save fails, and the reason
    // follows it on the same stream.
    const std::vector<SaveCase> cases = {
        {"an earlier tour is replaced whole", "tour.txt", [] { writeFile("tour.txt", kOldTour); },
         deleteEnter, kOneKeyframePrintout, "./tour.txt: file " + kOneKeyframePrintout + "\n"},
        {"a missing folder", "missing/tour.txt", [] { writeFile("tour.txt", kOldTour); },
         deleteEnter,
         kOneKeyframePrintout +
             "Tour not saved: cannot write missing/tour.txt: No such file or directory\n",
         "./tour.txt: file " + kOldTour + "\n"},
        {"a folder in the way", "tour.txt", [] { writeFile("tour.txt/kept.txt", "kept"); },
         deleteEnter,
         kOneKeyframePrintout +
             "Tour not saved: cannot write tour.txt: a directory, not a regular file\n",
         "./tour.txt/kept.txt: file kept\n./tour.txt: folder\n"},
        {"a named pipe put there after start-up", "tour.txt",
         [] { ASSERT_EQ(0, ::mkfifo("tour.txt", 0600)); }, deleteEnter,
         kOneKeyframePrintout +
             "Tour not saved: cannot write tour.txt: a named pipe, not a regular file\n",
         "./tour.txt: other\n"},
        {"a socket put there after start-up", "tour.txt", [] { makeSocket("tour.txt"); },
         deleteEnter,
         kOneKeyframePrintout +
             "Tour not saved: cannot write tour.txt: a socket, not a regular file\n",
         "./tour.txt: other\n"},
        {"a symbolic link is replaced by the file, its target left as it was", "tour.txt",
         [] {
             writeFile("target.txt", kOldTour);
             std::filesystem::create_symlink("target.txt", "tour.txt");
         },
         deleteEnter, kOneKeyframePrintout,
         "./target.txt: file " + kOldTour + "\n./tour.txt: file " + kOneKeyframePrintout + "\n"},
        {"the longest name a file may have", kLongName, [] {}, deleteEnter, kOneKeyframePrintout,
         "./" + kLongName + ": file " + kOneKeyframePrintout + "\n"},
        {"Enter before any Delete prints the empty lists and keeps the tour", "tour.txt",
         [] { writeFile("tour.txt", kOldTour); }, {GLFW_KEY_ENTER}, kEmptyPrintout,
         "./tour.txt: file " + kOldTour + "\n"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own ScratchDir, so the listing shows only what that case arranged and
        // saved.
        ScratchDir scratch;
        c.arrange();
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        tourRecordFile = c.file;
        freeFlight();
        EXPECT_EQ(c.printed, frame(c.keys));
        // Nothing but what the case made: no temporary file is left behind.
        EXPECT_EQ(c.listing, folderListing());
    }
}

// Playing a tour while recording into the same file is safe whatever the keys: only a printout
// of keyframes replaces it. Standard error says once that an empty one was not saved.
TEST_F(ControlsTest, ATourRecordedOverItselfIsReplacedOnlyByKeyframes) {
    ScratchDir scratch;
    writeFile("tour.txt", kOldTour);
    tourRecordFile = "tour.txt";
    // This flag is cleared so the once-only message about an empty save is printed again in this
    // test.
    emptySaveReported = false;
    freeFlight();
    ::testing::internal::CaptureStderr();
    // Enter is held for three frames, yet standard error gets a single line, and the old tour
    // stays in place.
    for (int held = 0; held < 3; ++held) EXPECT_EQ(kEmptyPrintout, frame({GLFW_KEY_ENTER}));
    EXPECT_EQ("Tour not saved: no keyframe recorded yet (Delete records one); tour.txt is left "
              "as it was\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(kOldTour, fileText("tour.txt"));

    frame({GLFW_KEY_DELETE});
    // Once a keyframe has been recorded, Enter replaces the old tour with the printout.
    EXPECT_EQ(kOneKeyframePrintout, frame({GLFW_KEY_ENTER}));
    EXPECT_EQ(kOneKeyframePrintout, fileText("tour.txt"));
}

TEST_F(ControlsTest, WithoutARecordFileEnterOnlyPrints) {
    ScratchDir scratch;
    freeFlight();
    EXPECT_EQ(kEmptyPrintout, frame({GLFW_KEY_ENTER}));
    // Enter prints the empty lists and creates nothing in the working directory.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

struct FormatCase {
    glm::vec3 v;
    std::string text;
};

TEST_F(ControlsTest, FormatVec3WritesSixFixedDecimalsWithAnFSuffix) {
    // formatVec3 writes each component in fixed notation with six decimals: 1e-7 becomes 0.000000
    // and -2.0000004 becomes -2.000000. 1e20f prints the exact value of the nearest float,
    // 100000002004087734272.
    const std::vector<FormatCase> cases = {
        {{0.0f, -3.5f, 3.0f}, "(0.000000f,-3.500000f,3.000000f)"},
        {{0.008151f, -3.507677f, -0.396739f}, "(0.008151f,-3.507677f,-0.396739f)"},
        {{1e-7f, 123456.5f, -2.0000004f}, "(0.000000f,123456.500000f,-2.000000f)"},
        {{1e20f, 0.0f, 0.0f}, "(100000002004087734272.000000f,0.000000f,0.000000f)"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(c.text, formatVec3(c.v));
}

}  // namespace
