// The tour's clock: the speed scales the tour a frame plays, not the frame the long-frame rule
// judges, and a seek moves the FPS count's window along with the clock it jumps.
#include "CameraPath.h"
#include "Demo.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TourClock : ::testing::Test {
    void SetUp() override { setBuiltInPath(camera); }
};

}  // namespace

TEST_F(TourClock, SpeedScalesWhatSlowFramesPlay) {
    struct Case {
        float speed;
        float frameTime;  // clock seconds per frame, three frames in a row
        float pathTime;   // where the tour is after them
    };
    const Case cases[] = {
        {4.0f, 0.5f, 6.0f},   // two frames a second at x4: two tour seconds a frame
        {0.25f, 2.0f, 0.5f},  // a slow machine at x0.25: the first long frame dropped
        {1.0f, 0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        camera.pathTime = 0.0f;
        camera.pathSegment = -1;
        camera.pathFrameWasLong = false;
        tourControls.speed = c.speed;
        for (int frame = 0; frame < 3; ++frame) advanceTour(camera, c.frameTime);
        EXPECT_FLOAT_EQ(camera.pathTime, c.pathTime) << "speed " << c.speed;
    }
}

TEST_F(TourClock, SeekingMovesTheFpsWindowWithTheClock) {
    struct Case {
        double before;  // the clock when the seek is made
        double to;
    };
    const Case cases[] = {{5.0, 30.0}, {40.0, 10.0}};
    for (const Case& c : cases) {
        Demo demo;
        frameState = FrameState{};
        frameState.showFps = true;
        frameState.fpsWindowStart = c.before - 0.5;
        seekTour(c.to);
        // Ten frames a second after the seek: one line, after its first second.
        const std::string out = captureStdout([&] {
            for (int frame = 1; frame <= 10; ++frame) countFrame(demo, c.to + frame / 10.0);
        });
        EXPECT_EQ(out, "FPS: 10\n") << "seek from " << c.before << " to " << c.to;
    }
}
