// The frame fitted to the window: the largest 4:3 rectangle centred in the window's framebuffer,
// and, in a window of the frame's own size, the picture the fixed frame shows (drawn off screen,
// where llvmpipe interpolates across the quad from the other end of the rows than in the window:
// a few pixels in a thousand come out one level apart).
#include "FittedFrame.h"
#include "InsideFixtures.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct RectCase {
    int width;
    int height;
    WindowRect expected;
};

TEST(FittedFrame, TheFrameFillsTheLargestCentredFourByThreeRectangle) {
    const RectCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},
        {640, 480, {0, 0, 640, 480}},
        {1500, 1100, {16, 0, 1467, 1100}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {800, 900, {0, 150, 800, 600}},
        {1, 1000, {0, 499, 1, 1}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const WindowRect rect = fittedRect(c.width, c.height);
        EXPECT_EQ(rect.x, c.expected.x);
        EXPECT_EQ(rect.y, c.expected.y);
        EXPECT_EQ(rect.width, c.expected.width);
        EXPECT_EQ(rect.height, c.expected.height);
    }
}

struct ScreenCase {
    int workWidth;
    int workHeight;
    int frameWidth;
    int frameHeight;
    int width;
    int height;
};

TEST(FittedFrame, AWindowFittedToTheScreenIsFourByThreeWithinItsWorkArea) {
    const ScreenCase cases[] = {
        {1600, 1200, 0, 0, 1280, 960},  // room for the whole frame
        {800, 600, 0, 0, 800, 600},     // a small screen
        {1024, 768, 10, 40, 968, 726},  // its frame's title bar and borders inside the work area
        {1366, 728, 0, 0, 968, 726},    // a wide laptop screen less its panel
        {640, 1200, 0, 0, 640, 480},    // a tall one
        {3, 3, 0, 0, 4, 3},             // never less than one 4 x 3 step
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workWidth << "x" << c.workHeight);
        const WindowRect rect = fittedWindow(c.workWidth, c.workHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(rect.width, c.width);
        EXPECT_EQ(rect.height, c.height);
    }
}

TEST(FittedFrame, AtTheFramesOwnSizeTheFittedPictureIsTheFixedOne) {
    constexpr double kTourTime = 11.0;
    LoadedDemo loaded;
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(loaded.demo.window, &width, &height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 960);
    Instruments fixed = startInstruments();
    const FrameImage plain = inspectedFrame(loaded, fixed, kTourTime);
    Instruments fitted = startInstruments();
    fitted.display.fitToWindow = true;
    const FrameImage fit = inspectedFrame(loaded, fitted, kTourTime);
    ASSERT_EQ(fit.rgb.size(), plain.rgb.size());
    std::size_t apart = 0;
    for (std::size_t i = 0; i < fit.rgb.size(); ++i) {
        const int difference = std::abs(int{fit.rgb[i]} - int{plain.rgb[i]});
        ASSERT_LE(difference, 1) << "byte " << i;
        if (difference == 1) ++apart;
    }
    EXPECT_LT(apart * 1000, fit.rgb.size()) << apart << " bytes one level apart";
    EXPECT_NE(loaded.demo.frameFbo, 0u) << "the composite went to the frame's own target";
    beginInstrumentedFrame(fixed, loaded.demo);
    EXPECT_EQ(loaded.demo.frameFbo, 0u) << "and back to the window when fixed";
}

}  // namespace
