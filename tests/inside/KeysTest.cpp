// The inspection keys act once per press however long they are held: F1 shows and hides the
// overlay, F2 steps forward through the views and Shift+F2 (either Shift) back, round the ends;
// F12 asks for one screenshot. The keyboard controls' own keys do nothing here.
#include "InsideFixtures.h"

#include "Controls.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// One frame of a case: the keys held during it, and the overlay state and view the inspector must
// show once readInspectorKeys has read them.
struct Step {
    std::set<int> down;
    bool overlayShown;
    View view;
};

// The steps run in order against one inspector, so state carries from frame to frame within a
// case; each case starts from a fresh inspector.
struct KeysCase {
    const char* name;
    std::vector<Step> steps;
};

// F2 from the default Final view goes Hdr, Bright, Blur, Shadow, Probe and back to Final, and
// Shift+F2 from Final goes back to Probe. A step with no keys is the release that lets the next
// press count, and a key held into the next frame does nothing more.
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

// Swaps the global key query for the scripted keyboard. TearDown puts the saved query back and
// empties keysDown so no held key leaks into later tests.
class InspectorKeys : public ::testing::Test {
protected:
    void SetUp() override { keyState = scriptedKeyState; }
    void TearDown() override {
        keyState = savedKeyState;
        keysDown.clear();
    }
    // Initialised at construction, before SetUp runs, so it holds the query that was in place
    // before the test.
    KeyStateQuery savedKeyState = keyState;
    Demo demo;  // only its window is read, which the scripted keyboard ignores
};

TEST_F(InspectorKeys, ActOncePerPress) {
    for (const KeysCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Default options give a hidden overlay and the Final view, as the last test checks.
        Inspector inspector = startInspector(DemoOptions{});
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // The whole set is replaced each frame, so any key missing from a step reads as up.
            keysDown = c.steps[i].down;
            readInspectorKeys(inspector, demo);
            EXPECT_EQ(inspector.overlayShown, c.steps[i].overlayShown) << "frame " << i;
            EXPECT_EQ(inspector.view, c.steps[i].view) << "frame " << i;
            // No case presses F12, so no frame may ask for a screenshot.
            EXPECT_FALSE(inspector.screenshotWanted);
        }
    }
}

TEST_F(InspectorKeys, F12AsksForOneScreenshotPerPress) {
    Inspector inspector = startInspector(DemoOptions{});
    keysDown = {GLFW_KEY_F12};
    readInspectorKeys(inspector, demo);
    EXPECT_TRUE(inspector.screenshotWanted);
    // F12 stays held, so the second read must not ask again: one screenshot per press.
    inspector.screenshotWanted = false;  // as the frame that takes it does
    readInspectorKeys(inspector, demo);
    EXPECT_FALSE(inspector.screenshotWanted);
}

TEST(Inspector, StartsWithTheOverlayAndViewTheOptionsName) {
    DemoOptions options;
    options.overlayShown = true;
    options.view = View::Shadow;
    const Inspector inspector = startInspector(options);
    EXPECT_TRUE(inspector.overlayShown);
    EXPECT_EQ(inspector.view, View::Shadow);
    // The folder does not depend on the options given.
    EXPECT_EQ(inspector.screenshotFolder, "../screenshots");
    const Inspector plain = startInspector(DemoOptions{});
    EXPECT_FALSE(plain.overlayShown);
    EXPECT_EQ(plain.view, View::Final);
}

}  // namespace
