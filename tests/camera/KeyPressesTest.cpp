// Presses between two frames, through the demo's own key-state query and the window's key
// callback: each tap acts exactly once, in the next frame, and a release never acts. The hidden
// test window has no keyboard, so glfwGetKey reads every key as up and only the latch can say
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

struct KeyEvent {
    int key;
    int action;
};

// The events that arrive while the window library polls after one frame; the next frame follows.
using Interval = std::vector<KeyEvent>;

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
        keyState = latchedKeyState;
        forgetKeyPresses();
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        frameState.playCameraPath = false;
    }
    void TearDown() override {
        forgetKeyPresses();
        glfwSetWindowShouldClose(testWindow(), GLFW_FALSE);
    }

    // The events of one interval, then one frame's keyboard handling; returns what it printed.
    static std::string frameAfter(const Interval& events) {
        forgetKeyPresses();
        for (const KeyEvent& e : events) onKey(testWindow(), e.key, 0, e.action, 0);
        return captureStdout([] { processInput(testWindow()); });
    }
};

TEST_F(KeyPressesTest, EachTapActsInExactlyOneFrame) {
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
        {"a key the window library cannot name is ignored",
         {{{GLFW_KEY_UNKNOWN, GLFW_PRESS}, {GLFW_KEY_LAST + 1, GLFW_PRESS}}},
         0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        recordedPositions.clear();
        for (const Interval& events : c.intervals) EXPECT_EQ("", frameAfter(events));
        EXPECT_EQ(c.keyframes, recordedPositions.size());
    }
}

TEST_F(KeyPressesTest, TapsOfTheLatchedKeysActOnce) {
    frameState.playCameraPath = true;
    frameAfter({{GLFW_KEY_Q, GLFW_PRESS}, {GLFW_KEY_Q, GLFW_RELEASE}});
    EXPECT_FALSE(frameState.playCameraPath) << "a Q tap leaves the tour";
    frameAfter({});
    EXPECT_FALSE(frameState.playCameraPath);
    frameAfter({{GLFW_KEY_Q, GLFW_PRESS}, {GLFW_KEY_Q, GLFW_RELEASE}});
    EXPECT_TRUE(frameState.playCameraPath) << "the next tap returns to it";

    EXPECT_FALSE(glfwWindowShouldClose(testWindow()));
    frameAfter({{GLFW_KEY_ESCAPE, GLFW_PRESS}, {GLFW_KEY_ESCAPE, GLFW_RELEASE}});
    EXPECT_TRUE(glfwWindowShouldClose(testWindow())) << "an Escape tap quits";
}

TEST_F(KeyPressesTest, ATappedTuningKeyStepsAndEchoesOnce) {
    EXPECT_EQ("ratio: 1.550000\n",
              frameAfter({{GLFW_KEY_UP, GLFW_PRESS}, {GLFW_KEY_UP, GLFW_RELEASE}}));
    EXPECT_EQ("", frameAfter({}));
}

}  // namespace
