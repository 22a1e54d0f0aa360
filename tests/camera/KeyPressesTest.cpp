// Presses between two frames, through the demo's own key-state query and the window's key
// callback: each press acts exactly once, one press a frame in the order made, and a
// release never acts; Shift counts for a press as it was at that press. The hidden test window
// has no keyboard, so glfwGetKey reads every key as up and only the counted presses can say
// down.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"
#include "GlTestEnvironment.h"
#include "KeyPresses.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A key code and a GLFW action, passed as they are to onKey.
struct KeyEvent {
    int key;
    int action;
};

// The events that arrive while the window library polls after one frame; the next frame follows.
using Interval = std::vector<KeyEvent>;

// After each interval's events, one frame runs; keyframes is the number of poses recorded once all
// frames have run.
struct TapCase {
    const char* name;
    std::vector<Interval> intervals;
    std::size_t keyframes;  // recorded by Delete after all frames
};

const KeyEvent kDeleteDown{GLFW_KEY_DELETE, GLFW_PRESS};
const KeyEvent kDeleteUp{GLFW_KEY_DELETE, GLFW_RELEASE};

class KeyPressesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // processInput now reads the counted presses, and no press is left pending from earlier;
        // free flight lets Delete record keyframes.
        keyState = latchedKeyState;
        dropKeyPresses();
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        frameState.playCameraPath = false;
    }
    void TearDown() override {
        // The presses and the window's close flag are shared, so both are reset for the tests that
        // follow.
        dropKeyPresses();
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
    }

    static void send(const Interval& events) {
        // Scancode and mods are passed as 0, so Shift is known only from the Left and Right Shift
        // key events themselves.
        for (const KeyEvent& e : events) onKey(testWindow(), e.key, 0, e.action, 0);
    }

    // The events of one interval, then one frame's keyboard handling; returns what it printed.
    static std::string frameAfter(const Interval& events) {
        forgetKeyPresses();
        send(events);
        return captureStdout([] { processInput(testWindow()); });
    }
};

// Builds count press/release pairs for one key; a count of 0 gives an empty interval.
Interval taps(int key, int count) {
    Interval events;
    for (int i = 0; i < count; ++i) {
        events.push_back({key, GLFW_PRESS});
        events.push_back({key, GLFW_RELEASE});
    }
    return events;
}

TEST_F(KeyPressesTest, EachTapActsInExactlyOneFrame) {
    // In each interval one pending press acts per frame and the rest wait. Three taps followed by
    // three frames record three keyframes, but with only two frames they record two. A release, a
    // repeat, or a key code outside GLFW's range (GLFW_KEY_UNKNOWN, GLFW_KEY_LAST + 1) adds no
    // press.
    const std::vector<TapCase> cases = {
        {"a tap between two frames records one keyframe", {{kDeleteDown, kDeleteUp}, {}}, 1},
        {"three taps, one per interval, record three",
         {{kDeleteDown, kDeleteUp}, {kDeleteDown, kDeleteUp}, {kDeleteDown, kDeleteUp}, {}},
         3},
        {"a press seen in one frame and released before the next acts once",
         {{kDeleteDown}, {kDeleteUp}, {}},
         1},
        {"a release alone does nothing", {{kDeleteUp}, {}}, 0},
        {"repeats from a held key add nothing to the press",
         {{kDeleteDown, {GLFW_KEY_DELETE, GLFW_REPEAT}, kDeleteUp}, {}},
         1},
        {"three taps in one interval record three", {taps(GLFW_KEY_DELETE, 3), {}, {}}, 3},
        {"taps that fill one interval act in the frames after it, not all at once",
         {taps(GLFW_KEY_DELETE, 3), {}},
         2},
        {"released and pressed again between two frames is a second press",
         {{kDeleteDown}, {kDeleteUp, kDeleteDown}, {kDeleteUp}},
         2},
        {"a key the window library cannot name is ignored",
         {{{GLFW_KEY_UNKNOWN, GLFW_PRESS}, {GLFW_KEY_LAST + 1, GLFW_PRESS}}},
         0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        recordedPositions.clear();
        dropKeyPresses();
        // Delete echoes nothing, so every frame's output must be empty.
        for (const Interval& events : c.intervals) EXPECT_EQ("", frameAfter(events));
        EXPECT_EQ(c.keyframes, recordedPositions.size());
    }
}

TEST_F(KeyPressesTest, TapsOfTheLatchedKeysActOnce) {
    frameState.playCameraPath = true;
    // Q is tapped while the path plays; the press alone flips playback, even though Q is already
    // up when the frame reads it.
    frameAfter({{GLFW_KEY_Q, GLFW_PRESS}, {GLFW_KEY_Q, GLFW_RELEASE}});
    EXPECT_FALSE(frameState.playCameraPath) << "a Q tap leaves the tour";
    frameAfter({});
    EXPECT_FALSE(frameState.playCameraPath);
    frameAfter({{GLFW_KEY_Q, GLFW_PRESS}, {GLFW_KEY_Q, GLFW_RELEASE}});
    EXPECT_TRUE(frameState.playCameraPath) << "the next tap returns to it";

    EXPECT_FALSE(glfwWindowShouldClose(testWindow()));
    // An Escape tap is enough to close, even though the key is up by the time the frame runs.
    frameAfter({{GLFW_KEY_ESCAPE, GLFW_PRESS}, {GLFW_KEY_ESCAPE, GLFW_RELEASE}});
    EXPECT_TRUE(glfwWindowShouldClose(testWindow())) << "an Escape tap quits";
}

TEST_F(KeyPressesTest, ATappedTuningKeyStepsAndEchoesOnce) {
    EXPECT_EQ("ratio: 1.550000\n",
              frameAfter({{GLFW_KEY_UP, GLFW_PRESS}, {GLFW_KEY_UP, GLFW_RELEASE}}));
    // The tap was consumed by the first frame, so the next frame neither steps nor echoes.
    EXPECT_EQ("", frameAfter({}));
}

TEST_F(KeyPressesTest, PressesInOneIntervalActOneAFrameInTheOrderMade) {
    Interval deletesThenEnter = taps(GLFW_KEY_DELETE, 3);
    deletesThenEnter.push_back({GLFW_KEY_ENTER, GLFW_PRESS});
    deletesThenEnter.push_back({GLFW_KEY_ENTER, GLFW_RELEASE});
    // Three Delete taps and an Enter tap act over four frames: one keyframe per frame, then the
    // printout with all three.
    EXPECT_EQ(frameAfter(deletesThenEnter), "");
    EXPECT_EQ(recordedPositions.size(), 1u) << "one press a frame";
    frameAfter({});
    EXPECT_EQ(recordedPositions.size(), 2u);
    frameAfter({});
    EXPECT_EQ(recordedPositions.size(), 3u);
    const std::string printout = frameAfter({});
    EXPECT_EQ(recordedPositions.size(), 3u);
    EXPECT_NE(printout.find("\nstd::vector<float> durations = {2.0f, 2.0f, 2.0f};\n"),
              std::string::npos)
        << "Enter, tapped after the three, prints all three:\n"
        << printout;

    // Up tapped, then X with Shift down, then X again after Shift was let go.
    frameState.captureCenter = glm::vec3(0.0f, -3.5f, 3.0f);
    frameState.refractiveIndex = 1.54f;
    // Up acts in this frame, X with Shift in the next (-0.1), and X without Shift in the one after
    // (back to 0.0). The Shift press itself takes no frame, since the X echo comes right after the
    // ratio.
    EXPECT_EQ(frameAfter({{GLFW_KEY_UP, GLFW_PRESS},
                          {GLFW_KEY_UP, GLFW_RELEASE},
                          {GLFW_KEY_LEFT_SHIFT, GLFW_PRESS},
                          {GLFW_KEY_X, GLFW_PRESS},
                          {GLFW_KEY_X, GLFW_RELEASE},
                          {GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE},
                          {GLFW_KEY_X, GLFW_PRESS},
                          {GLFW_KEY_X, GLFW_RELEASE}}),
              "ratio: 1.550000\n");
    EXPECT_EQ(frameAfter({}), "center: (-0.100000f,-3.500000f,3.000000f)\n");
    EXPECT_EQ(frameAfter({}), "center: (0.000000f,-3.500000f,3.000000f)\n");
    EXPECT_EQ(frameAfter({}), "");
}

TEST_F(KeyPressesTest, APressMadeAfterTheFrameReadItsKeysActsInTheNext) {
    frameAfter({});
    // These events are sent without the frame preparation, as if they arrived while a frame was
    // being drawn; the next frame still acts on them.
    send(taps(GLFW_KEY_DELETE, 1));  // as if events came in while the frame was drawn
    EXPECT_EQ(frameAfter({}), "");
    EXPECT_EQ(recordedPositions.size(), 1u);
}

TEST_F(KeyPressesTest, TogglesActOnEveryPress) {
    frameState.playCameraPath = true;
    // Two Q taps in one interval flip playback in two frames: one flip per frame.
    frameAfter(taps(GLFW_KEY_Q, 2));
    EXPECT_FALSE(frameState.playCameraPath) << "the first of two Q taps leaves the tour";
    frameAfter({});
    EXPECT_TRUE(frameState.playCameraPath) << "the second returns to it, a frame later";

    frameState.playCameraPath = false;
    const bool mirror = frameState.useReflection;
    frameAfter({{GLFW_KEY_R, GLFW_PRESS}});
    EXPECT_NE(frameState.useReflection, mirror);
    // R was held through the previous frame; releasing it and pressing it again counts as a new
    // press, so the flag flips back.
    frameAfter({{GLFW_KEY_R, GLFW_RELEASE}, {GLFW_KEY_R, GLFW_PRESS}});
    EXPECT_EQ(frameState.useReflection, mirror) << "R let go and pressed again between frames";
}

struct ShiftCase {
    const char* name;
    Interval events;
    const char* echo;
};

TEST_F(KeyPressesTest, ShiftCountsAsItWasAtThePress) {
    // The sign of the X step follows whether Left Shift was down at the X press, not at the frame:
    // a Shift released before the frame still negates, while a Shift tapped before or after X does
    // not, and Right Shift never does.
    const KeyEvent shiftDown{GLFW_KEY_LEFT_SHIFT, GLFW_PRESS};
    const KeyEvent shiftUp{GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE};
    const KeyEvent xDown{GLFW_KEY_X, GLFW_PRESS};
    const KeyEvent xUp{GLFW_KEY_X, GLFW_RELEASE};
    const ShiftCase cases[] = {
        {"Left Shift tapped before X",
         {shiftDown, shiftUp, xDown, xUp},
         "center: (0.100000f,-3.500000f,3.000000f)\n"},
        {"Left Shift down at X, let go before the frame",
         {shiftDown, xDown, xUp, shiftUp},
         "center: (-0.100000f,-3.500000f,3.000000f)\n"},
        {"Left Shift pressed after X",
         {xDown, xUp, shiftDown, shiftUp},
         "center: (0.100000f,-3.500000f,3.000000f)\n"},
        {"Right Shift at X",
         {{GLFW_KEY_RIGHT_SHIFT, GLFW_PRESS}, xDown, xUp, {GLFW_KEY_RIGHT_SHIFT, GLFW_RELEASE}},
         "center: (0.100000f,-3.500000f,3.000000f)\n"},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same center, and the empty follow-up frame shows that no press
        // from the case is left over.
        frameState.captureCenter = glm::vec3(0.0f, -3.5f, 3.0f);
        EXPECT_EQ(frameAfter(c.events), c.echo);
        EXPECT_EQ(frameAfter({}), "");
    }
}

}  // namespace
