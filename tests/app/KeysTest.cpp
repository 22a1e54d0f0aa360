// The inspection keys act once per press however long they are held: F1 shows and hides the
// overlay, F2 steps forward through the views and Shift+F2 (either Shift) back, round the ends;
// F12 asks for one screenshot. The keyboard controls' own keys do nothing here. Through the
// window's key events, every press acts, one a frame, with Shift as it was at the press.
#include "InsideFixtures.h"

#include "Controls.h"
#include "GlTestEnvironment.h"
#include "KeyPresses.h"
#include "OnScreenNote.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Step {
    std::set<int> down;
    bool overlayShown;
    View view;
};

struct KeysCase {
    const char* name;
    std::vector<Step> steps;
};

const KeysCase kCases[] = {
    {"F1 held for three frames shows the overlay once; the next press hides it",
     {{{GLFW_KEY_F1}, true, View::Final},
      {{GLFW_KEY_F1}, true, View::Final},
      {{GLFW_KEY_F1}, true, View::Final},
      {{}, true, View::Final},
      {{GLFW_KEY_F1}, false, View::Final}}},
    {"F2 steps through every view and round to the final image",
     {{{GLFW_KEY_F2}, false, View::Hdr},
      {{GLFW_KEY_F2}, false, View::Hdr},
      {{}, false, View::Hdr},
      {{GLFW_KEY_F2}, false, View::Bright},
      {{}, false, View::Bright},
      {{GLFW_KEY_F2}, false, View::Blur},
      {{}, false, View::Blur},
      {{GLFW_KEY_F2}, false, View::Shadow},
      {{}, false, View::Shadow},
      {{GLFW_KEY_F2}, false, View::Probe},
      {{}, false, View::Probe},
      {{GLFW_KEY_F2}, false, View::Final}}},
    {"Shift+F2 steps back, with either Shift",
     {{{GLFW_KEY_LEFT_SHIFT, GLFW_KEY_F2}, false, View::Probe},
      {{}, false, View::Probe},
      {{GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_F2}, false, View::Shadow},
      {{}, false, View::Shadow},
      {{GLFW_KEY_F2}, false, View::Probe}}},
    {"the keyboard controls' keys change nothing here",
     {{{GLFW_KEY_F, GLFW_KEY_Q, GLFW_KEY_C, GLFW_KEY_R, GLFW_KEY_X, GLFW_KEY_LEFT_SHIFT},
       false,
       View::Final}}},
};

class InstrumentsKeys : public ::testing::Test {
protected:
    void SetUp() override { keyState = scriptedKeyState; }
    void TearDown() override { keysDown.clear(); }
    Demo demo;  // only its window is read, which the scripted keyboard ignores
};

TEST_F(InstrumentsKeys, ActOncePerPress) {
    for (const KeysCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Instruments instruments = startInstruments();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            keysDown = c.steps[i].down;
            readInstrumentKeys(instruments, demo);
            EXPECT_EQ(instruments.display.overlayShown, c.steps[i].overlayShown)
                << "frame " << i;
            EXPECT_EQ(instruments.display.view, c.steps[i].view) << "frame " << i;
            EXPECT_FALSE(instruments.screenshotWanted);
        }
    }
}

TEST_F(InstrumentsKeys, F12AsksForOneScreenshotPerPress) {
    Instruments instruments = startInstruments();
    keysDown = {GLFW_KEY_F12};
    readInstrumentKeys(instruments, demo);
    EXPECT_TRUE(instruments.screenshotWanted);
    instruments.screenshotWanted = false;  // as the frame that takes it does
    readInstrumentKeys(instruments, demo);
    EXPECT_FALSE(instruments.screenshotWanted);
}

TEST_F(InstrumentsKeys, EachPressLeavesANoteInTheWindow) {
    Instruments instruments = startInstruments();
    const std::pair<int, std::string> presses[] = {
        {GLFW_KEY_F1, "overlay on"},
        {GLFW_KEY_F2, std::string("view: ") + viewTitle(View::Hdr)},
        {GLFW_KEY_F1, "overlay off"},
    };
    for (const auto& [key, note] : presses) {
        keysDown = {key};
        readInstrumentKeys(instruments, demo);
        keysDown.clear();
        readInstrumentKeys(instruments, demo);
        EXPECT_EQ(noteAt(glfwGetTime()), note);
    }
    onScreenNote = OnScreenNote{};
}

// The demo's own keyboard: key events into the window's callback, then a frame's read.
class CountedPresses : public ::testing::Test {
protected:
    void SetUp() override {
        dropKeyPresses();
        demo.window = testWindow();  // which has no keyboard: only the events say down
    }
    void TearDown() override { dropKeyPresses(); }

    void frameAfter(Instruments& instruments, const std::vector<std::pair<int, int>>& events) {
        forgetKeyPresses();
        for (const auto& [key, action] : events) onKey(testWindow(), key, 0, action, 0);
        readInstrumentKeys(instruments, demo);
    }
    Demo demo;
};

TEST_F(CountedPresses, EveryPressActsInAFrameOfItsOwn) {
    Instruments instruments = startInstruments();
    frameAfter(instruments, {{GLFW_KEY_F1, GLFW_PRESS},
                             {GLFW_KEY_F1, GLFW_RELEASE},
                             {GLFW_KEY_F1, GLFW_PRESS},
                             {GLFW_KEY_F1, GLFW_RELEASE}});
    EXPECT_TRUE(instruments.display.overlayShown);
    frameAfter(instruments, {});
    EXPECT_FALSE(instruments.display.overlayShown) << "the second F1 tap, a frame later";

    // F12 tapped, then pressed again and held: two screenshots.
    frameAfter(instruments, {{GLFW_KEY_F12, GLFW_PRESS}, {GLFW_KEY_F12, GLFW_RELEASE}});
    EXPECT_TRUE(instruments.screenshotWanted);
    instruments.screenshotWanted = false;
    frameAfter(instruments, {{GLFW_KEY_F12, GLFW_PRESS}});
    EXPECT_TRUE(instruments.screenshotWanted) << "the second press of F12";
    instruments.screenshotWanted = false;
    frameAfter(instruments, {});
    EXPECT_FALSE(instruments.screenshotWanted);
}

TEST_F(CountedPresses, ShiftF2GoesBackOnlyWithShiftDownAtThePress) {
    Instruments instruments = startInstruments();
    frameAfter(instruments, {{GLFW_KEY_RIGHT_SHIFT, GLFW_PRESS},
                             {GLFW_KEY_F2, GLFW_PRESS},
                             {GLFW_KEY_F2, GLFW_RELEASE},
                             {GLFW_KEY_RIGHT_SHIFT, GLFW_RELEASE}});
    EXPECT_EQ(instruments.display.view, View::Probe);
    frameAfter(instruments, {{GLFW_KEY_LEFT_SHIFT, GLFW_PRESS},
                             {GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE},
                             {GLFW_KEY_F2, GLFW_PRESS},
                             {GLFW_KEY_F2, GLFW_RELEASE}});
    EXPECT_EQ(instruments.display.view, View::Final);
    onScreenNote = OnScreenNote{};
}

}  // namespace
