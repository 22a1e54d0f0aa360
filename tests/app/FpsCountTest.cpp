// The frames-per-second count: one line per second of clock, windows advanced by exactly one
// second so that a stall is caught up one second per frame.
#include "Demo.h"
#include "Fixtures.h"
#include "FrameState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FpsCount : ::testing::Test {
    void SetUp() override {
        frameState.showFps = true;
        frameState.fpsWindowStart = 10.0;
    }
    Demo demo;
};

}  // namespace

TEST_F(FpsCount, SteadySixtyFramesPrintOneLinePerSecond) {
    std::string out = captureStdout([&] {
        for (int frame = 1; frame <= 120; ++frame) countFrame(demo, 10.0 + frame / 60.0);
    });
    EXPECT_EQ(out, "FPS: 60\nFPS: 60\n");
    EXPECT_DOUBLE_EQ(frameState.fpsWindowStart, 12.0);
    EXPECT_EQ(demo.fpsFrameCount, 0);
}

TEST_F(FpsCount, StallIsCaughtUpOneSecondPerFrame) {
    std::string out = captureStdout([&] {
        countFrame(demo, 10.5);
        countFrame(demo, 14.2);  // a stall of several seconds
        countFrame(demo, 14.3);
        countFrame(demo, 14.4);
        countFrame(demo, 14.5);
        countFrame(demo, 14.6);
    });
    EXPECT_EQ(out, "FPS: 2\nFPS: 1\nFPS: 1\nFPS: 1\n");
    EXPECT_DOUBLE_EQ(frameState.fpsWindowStart, 14.0);
    EXPECT_EQ(demo.fpsFrameCount, 1);
}

TEST_F(FpsCount, OffChangesNothingAndKeepsThePartialCount) {
    std::string out = captureStdout([&] {
        countFrame(demo, 10.2);
        countFrame(demo, 10.4);
        frameState.showFps = false;
        countFrame(demo, 11.5);
        countFrame(demo, 12.5);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(demo.fpsFrameCount, 2);
    EXPECT_DOUBLE_EQ(frameState.fpsWindowStart, 10.0);

    frameState.showFps = true;
    out = captureStdout([&] { countFrame(demo, 12.6); });
    EXPECT_EQ(out, "FPS: 3\n");
}
