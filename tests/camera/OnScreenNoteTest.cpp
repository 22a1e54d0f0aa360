// The window's note for each key that acts: what the key did, in words, for a few seconds; the
// console keeps exactly its own lines.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"
#include "GlTestEnvironment.h"
#include "OnScreenNote.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The keys the scripted query reports as held; each frame of a case replaces it whole, and
// TearDown empties it so no key stays down into another test.
std::set<int> down;

// Installed as the key query, so that processInput sees exactly the keys in down as pressed and
// every other key as released.
int scriptedKeyState(GLFWwindow*, int key) { return down.count(key) ? GLFW_PRESS : GLFW_RELEASE; }

// One scripted run: whether the tour plays at the start, the set of held keys for each successive
// frame, and the note expected once all frames are done.
struct NoteCase {
    const char* name;
    bool playing;
    std::vector<std::set<int>> frames;
    const char* note;  // after the last frame
};

class OnScreenNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every processInput call in these tests reads keys through this hook instead of a real
        // keyboard.
        keyState = scriptedKeyState;
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        tourRecordFile.clear();
    }
    void TearDown() override {
        // Clears any note a test left, so the next test's noteAt starts with nothing to show.
        onScreenNote = OnScreenNote{};
        down.clear();
    }
};

TEST_F(OnScreenNoteTest, EachKeySaysWhatItDid) {
    const NoteCase cases[] = {
        {"Q leaves the tour", true, {{GLFW_KEY_Q}}, "free flight"},
        {"Q again returns to it", false, {{GLFW_KEY_Q}}, "tour"},
        {"R", false, {{GLFW_KEY_R}}, "glass"},
        {"C", true, {{GLFW_KEY_C}}, "light colour cycle off"},
        {"F", true, {{GLFW_KEY_F}}, "FPS print on"},
        {"Delete counts the keyframes",
         false,
         {{GLFW_KEY_DELETE}, {}, {GLFW_KEY_DELETE}},
         "keyframe 2 recorded"},
        {"Enter counts what it printed",
         false,
         {{GLFW_KEY_DELETE}, {GLFW_KEY_DELETE}, {GLFW_KEY_ENTER}},
         "tour printed: 2 keyframes"},
        {"one keyframe", false, {{GLFW_KEY_DELETE}, {GLFW_KEY_ENTER}}, "tour printed: 1 keyframe"},
        {"keys that do nothing while the tour plays leave no note", true, {{GLFW_KEY_R}}, ""},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh frame state, cleared toggle latches, no recorded keyframes
        // and no note, so that one case's presses cannot reach the next.
        frameState = FrameState{};
        frameState.playCameraPath = c.playing;
        playToggleLatch = false;
        reflectToggleLatch = false;
        recordedPositions.clear();
        recordedYaws.clear();
        recordedPitches.clear();
        onScreenNote = OnScreenNote{};
        // One processInput call per entry; the empty set in the Delete case is a frame with every
        // key released between the two presses.
        for (const std::set<int>& keys : c.frames) {
            down = keys;
            captureStdout([] { processInput(testWindow()); });
        }
        // Read at the current clock right after the last frame, well inside the note's lifetime;
        // an empty string means no note is showing.
        EXPECT_EQ(noteAt(glfwGetTime()), c.note);
    }
}

TEST_F(OnScreenNoteTest, EnterWithARecordFileNamesIt) {
    ScratchDir scratch;
    tourRecordFile = "my-tour.txt";
    frameState.playCameraPath = false;
    // Delete and Enter held in the same frame: the expected note counts one keyframe, so the
    // Delete of that frame is recorded before Enter prints.
    down = {GLFW_KEY_DELETE, GLFW_KEY_ENTER};
    captureStdout([] { processInput(testWindow()); });
    EXPECT_EQ(noteAt(glfwGetTime()), "tour printed: 1 keyframe, saved to my-tour.txt");
}

TEST_F(OnScreenNoteTest, ANoteLastsAFewSecondsThenGoes) {
    showNote("glass", 100.0);
    EXPECT_EQ(noteAt(100.0), "glass");
    // The note still shows at exactly kNoteSeconds after it was set, so the end of its lifetime is
    // inclusive.
    EXPECT_EQ(noteAt(100.0 + kNoteSeconds), "glass");
    // Just past the end it is gone.
    EXPECT_EQ(noteAt(100.0 + kNoteSeconds + 0.01), "");
    EXPECT_EQ(noteAt(99.0), "") << "a clock set back (a capture) shows no stale note";
}

}  // namespace
