// Camera path playback: segment search, wrap, long frames alone and in a row, the yaw's shorter
// way round, flag flips and the built-in tour's reflection schedule.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using CameraPathTest = ::testing::Test;

// The small paths below all name this global as their flag. The flag tests expect updatePath to
// flip it each time playback enters a new segment, so those tests set it to false before stepping.
bool caseFlag = false;

// These are the positions of keyframes 0, 2 and 17 of the built-in tour. Keyframe 1 also sits at
// kTourStart, as the one-second case shows, which is why the tour holds still until 3 s.
const glm::vec3 kTourStart(0.008151f, -3.507677f, -0.396739f);
const glm::vec3 kTourThird(-2.349390f, -3.532103f, 1.781863f);
const glm::vec3 kTourLast(1.258014f, -3.319676f, -1.127869f);
// A step that must leave the pose alone is recognised by these values surviving unchanged.
const glm::vec3 kSentinel(9.0f, 9.0f, 9.0f);
constexpr float kSentinelYaw = 123.0f;
constexpr float kSentinelPitch = 12.0f;

void installTour(Camera& subject) { setBuiltInPath(subject); }

// Each keyframe lasts 1 s, so segment 0 runs 0–1 s towards x = 2 and the closing segment 1 runs
// 1–2 s back to the origin. At 0.5 s the pose is x = 1, pitch 5, with yaw halfway along the
// shorter turn.
void installTwoYaws(Camera& subject, float from, float to) {
    setPath(subject, {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f)}, {from, to}, {0.0f, 10.0f},
            {1.0f, 1.0f}, {caseFlag, caseFlag});
}

void installSingle(Camera& subject) {
    setPath(subject, {glm::vec3(1.0f, 2.0f, 3.0f)}, {10.0f}, {5.0f}, {2.0f}, {caseFlag});
}

// A loop of half a second, shorter than some frames.
void installShortLoop(Camera& subject) {
    // End times are 0.25 and 0.5. So 0 + 0.75 wraps to 0.25, the end of segment 0 and keyframe 1's
    // pose, and 0.25 + 0.75 = 1.0 wraps to 0.0, keyframe 0.
    setPath(subject, {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f)}, {10.0f, 30.0f}, {0.0f, 10.0f},
            {0.25f, 0.25f}, {caseFlag, caseFlag});
}

// One case gives a starting clock and segment, a frame duration, and the clock, segment and pose
// expected after a single updatePath. A segment of -1 means no segment has been entered yet.
struct StepCase {
    const char* name;
    std::function<void(Camera&)> install;
    float pathTime;
    int pathSegment;
    float frameTime;
    float expectedTime;
    int expectedSegment;
    glm::vec3 position;
    float yaw;
    float pitch;
    float tolerance;  // 0: the pose must be exact
};

TEST_F(CameraPathTest, OneStepPosesTheCameraOnTheRightSegment) {
    // The tour loops at 65, so 64.9 + 0.2 wraps to 0.1. At 63 the closing segment, 61–65, is
    // halfway back to keyframe 0. A turn from 170 to -170 goes 20° through 180, and a turn from
    // -540 to 0 reduces 540 by 360 to 180, so the halfway yaw is -450.
    const std::vector<StepCase> cases = {
        {"path time 0 is keyframe 0", installTour, 0.0f, -1, 0.0f, 0.0f, 0, kTourStart, -267.176f,
         -2.66228f, 0.0f},
        {"an end time lands exactly on the next keyframe", installTour, 6.5f, 1, 0.5f, 7.0f, 1,
         kTourThird, -327.876f, 3.13772f, 0.0f},
        {"64.9 + 0.2 wraps to 0.1 in segment 0", installTour, 64.9f, 17, 0.2f, 0.1f, 0, kTourStart,
         -267.176f, -2.66228f, 1e-4f},
        {"last segment flies back to keyframe 0 without yaw adjustment", installTour, 63.0f, 17,
         0.0f, 63.0f, 17, (kTourLast + kTourStart) * 0.5f, -290.776f, (0.937719f - 2.66228f) * 0.5f,
         1e-4f},
        {"a frame of exactly 1 s is played", installTour, 2.0f, 0, 1.0f, 3.0f, 0, kTourStart,
         -267.176f, -2.66228f, 1e-5f},
        {"a frame of 1.5 s changes nothing", installTour, 2.0f, 0, 1.5f, 2.0f, 0, kSentinel,
         kSentinelYaw, kSentinelPitch, 0.0f},
        {"yaw 170 to -170 passes 180", [](Camera& c) { installTwoYaws(c, 170.0f, -170.0f); }, 0.0f,
         0, 0.5f, 0.5f, 0, glm::vec3(1.0f, 0.0f, 0.0f), 180.0f, 5.0f, 0.0f},
        {"yaw -170 to 170 passes -180", [](Camera& c) { installTwoYaws(c, -170.0f, 170.0f); }, 0.0f,
         0, 0.5f, 0.5f, 0, glm::vec3(1.0f, 0.0f, 0.0f), -180.0f, 5.0f, 0.0f},
        {"a turn of 540 still takes the shorter way",
         [](Camera& c) { installTwoYaws(c, -540.0f, 0.0f); }, 0.0f, 0, 0.5f, 0.5f, 0,
         glm::vec3(1.0f, 0.0f, 0.0f), -450.0f, 5.0f, 0.0f},
        {"the closing segment of two keyframes interpolates back",
         [](Camera& c) { installTwoYaws(c, 10.0f, 30.0f); }, 1.0f, 0, 0.25f, 1.25f, 1,
         glm::vec3(1.5f, 0.0f, 0.0f), 25.0f, 7.5f, 0.0f},
        {"a one-keyframe path stays at its keyframe across the wrap", installSingle, 1.5f, 0, 1.0f,
         0.5f, 0, glm::vec3(1.0f, 2.0f, 3.0f), 10.0f, 5.0f, 1e-6f},
        {"a frame longer than the whole loop wraps into it, never past its keyframes",
         installShortLoop, 0.0f, 0, 0.75f, 0.25f, 0, glm::vec3(2.0f, 0.0f, 0.0f), 30.0f, 10.0f,
         0.0f},
        {"a frame of several loops wraps to the loop's start", installShortLoop, 0.25f, 0, 0.75f,
         0.0f, 0, glm::vec3(0.0f), 10.0f, 0.0f, 0.0f},
    };
    // After the step, front must equal what updateVectors derives from the resulting yaw and
    // pitch, whether updatePath wrote a pose or left the sentinel.
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera subject;
        c.install(subject);
        subject.pathTime = c.pathTime;
        subject.pathSegment = c.pathSegment;
        subject.position = kSentinel;
        subject.yaw = kSentinelYaw;
        subject.pitch = kSentinelPitch;
        updateVectors(subject);
        frameState.frameTime = c.frameTime;

        updatePath(subject);

        EXPECT_NEAR(c.expectedTime, subject.pathTime, 1e-5f);
        EXPECT_EQ(c.expectedSegment, subject.pathSegment);
        EXPECT_TRUE(vec3Near(subject.position, c.position, c.tolerance));
        EXPECT_NEAR(c.yaw, subject.yaw, c.tolerance);
        EXPECT_NEAR(c.pitch, subject.pitch, c.tolerance);
        Camera derived = subject;
        updateVectors(derived);
        EXPECT_TRUE(vec3Near(subject.front, derived.front, 0.0f));
    }
}

// Path times after each frame, from the start of the tour.
TEST_F(CameraPathTest, ALongFrameAloneIsDroppedAndLongFramesInARowPlayASecondEach) {
    // pathTimes[i] is the clock after frame i. Every value is a sum of quarters or whole seconds,
    // exact in binary, so floats compare exactly.
    struct Case {
        const char* name;
        std::vector<float> frameTimes;
        std::vector<float> pathTimes;
    };
    // In the third case the first 1.5 is dropped, the second plays 1 s, and 0.25 brings the clock
    // to 1.25. The next 1.5 follows a normal frame, so it is dropped again, and the last one plays
    // 1 s to reach 2.25.
    const std::vector<Case> cases = {
        {"a long frame after normal ones is dropped", {0.5f, 1.5f, 0.5f}, {0.5f, 0.5f, 1.0f}},
        {"on a slow machine the first long frame is dropped, later ones play one second",
         {2.0f, 3.0f, 1.5f, 2.5f},
         {0.0f, 1.0f, 2.0f, 3.0f}},
        {"a normal frame ends the run of long ones",
         {1.5f, 1.5f, 0.25f, 1.5f, 1.5f},
         {0.0f, 1.0f, 1.25f, 1.25f, 2.25f}},
        {"a frame of exactly 1 s is not long", {1.5f, 1.0f, 1.5f}, {0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera subject;
        installTour(subject);
        for (std::size_t step = 0; step < c.frameTimes.size(); ++step) {
            frameState.frameTime = c.frameTimes[step];
            updatePath(subject);
            EXPECT_EQ(c.pathTimes[step], subject.pathTime) << "frame " << step;
        }
    }
}

// The clock is set before installTour, so setPath must leave pathTime and pathSegment untouched.
// The end times are running sums of the 18 durations, one segment per keyframe including the
// closing one.
TEST_F(CameraPathTest, SetPathSumsDurationsAndKeepsTheClock) {
    Camera subject;
    subject.pathTime = 12.5f;
    subject.pathSegment = 4;
    installTour(subject);
    const std::vector<float> endTimes = {3,  7,  10, 14, 17, 21, 24, 28, 32,
                                         36, 40, 44, 46, 50, 53, 56, 61, 65};
    EXPECT_EQ(endTimes, subject.pathEndTimes);
    EXPECT_EQ(12.5f, subject.pathTime);
    EXPECT_EQ(4, subject.pathSegment);
    EXPECT_EQ(18u, subject.pathPositions.size());
    EXPECT_EQ(18u, subject.pathYaws.size());
    EXPECT_EQ(18u, subject.pathPitches.size());
    EXPECT_EQ(18u, subject.pathFlags.size());
}

TEST_F(CameraPathTest, TourReflectsForTheFirst7sRefractsUntil53sAndReflectsAfterInEveryLoop) {
    Camera subject;
    installTour(subject);
    frameState.useReflection = true;
    frameState.frameTime = 0.25f;  // exact in binary, so path times land on the end times
    for (int step = 1; step <= 2 * 65 * 4; ++step) {
        updatePath(subject);
        // At step 260 the clock reads 65 while step % 260 gives 0. Both times count as reflecting.
        const float loopTime = static_cast<float>(step % (65 * 4)) * 0.25f;
        // The step at 65 s ends the last segment; the loop restarts only past it.
        const bool reflecting = loopTime <= 7.0f || loopTime > 53.0f;
        ASSERT_EQ(reflecting, frameState.useReflection) << "path time " << subject.pathTime;
    }
}

TEST_F(CameraPathTest, TourHoldsStillForThreeSecondsThenFliesTowardsKeyframe2) {
    Camera subject;
    installTour(subject);
    frameState.frameTime = 0.5f;
    // Six half-second steps reach 3.0, the end of segment 0.
    for (int step = 0; step < 6; ++step) {
        updatePath(subject);
        EXPECT_TRUE(vec3Near(subject.position, kTourStart, 1e-6f));
    }
    updatePath(subject);  // 3.5 s: one eighth of the way from keyframe 1 to keyframe 2
    EXPECT_TRUE(vec3Near(subject.position, kTourStart + (kTourThird - kTourStart) * 0.125f, 1e-5f));
}

TEST_F(CameraPathTest, FlagFlipsOnlyWhenPlaybackEntersANewSegment) {
    Camera subject;
    installTwoYaws(subject, 0.0f, 0.0f);
    caseFlag = false;
    frameState.frameTime = 0.5f;
    // The flag flips on entering segment 0 from -1 at 0.5, on entering segment 1 at 1.5, and on
    // the wrap back to segment 0 at 2.5. Times 1.0 and 2.0 stay in the segments they end.
    const std::vector<bool> expected = {true, true, false, false, true, true, false};
    // Times 0.5, 1.0 (segment 0), 1.5, 2.0 (segment 1), then 0.5, 1.0, 1.5 after the wrap.
    for (std::size_t step = 0; step < expected.size(); ++step) {
        updatePath(subject);
        EXPECT_EQ(expected[step], caseFlag) << "step " << step;
    }
}

TEST_F(CameraPathTest, PlaybackPosesFromThePathClockNotFromWhereFreeFlightLeftTheCamera) {
    Camera subject;
    installTwoYaws(subject, 0.0f, 0.0f);
    caseFlag = false;
    frameState.frameTime = 0.25f;
    updatePath(subject);
    ASSERT_TRUE(caseFlag);
    subject.position = kSentinel;  // free flight moved the camera meanwhile
    // The second step stays in segment 0, so the flag keeps its value. The pose comes from the
    // clock alone: at 0.5 s the camera is halfway to x = 2.
    updatePath(subject);
    EXPECT_TRUE(caseFlag);
    EXPECT_EQ(0.5f, subject.pathTime);
    EXPECT_TRUE(vec3Near(subject.position, glm::vec3(1.0f, 0.0f, 0.0f), 0.0f));
}

TEST_F(CameraPathTest, OneKeyframePathFlipsItsFlagOnceAtTheFirstStep) {
    Camera subject;
    installSingle(subject);
    caseFlag = false;
    frameState.frameTime = 0.75f;
    // Steps of 0.75 wrap around the 2 s loop but always land in segment 0. Only the first step,
    // leaving -1, counts as entering a segment.
    for (int step = 0; step < 10; ++step) {
        updatePath(subject);
        EXPECT_TRUE(caseFlag) << "step " << step;
        EXPECT_TRUE(vec3Near(subject.position, glm::vec3(1.0f, 2.0f, 3.0f), 1e-6f));
    }
}

TEST_F(CameraPathTest, AnEmptyPathLeavesTheCameraAlone) {
    Camera subject;
    subject.position = kSentinel;
    frameState.frameTime = 0.5f;
    // With no keyframes, neither the clock nor the segment may advance.
    updatePath(subject);
    EXPECT_TRUE(vec3Near(subject.position, kSentinel, 0.0f));
    EXPECT_EQ(0.0f, subject.pathTime);
    EXPECT_EQ(-1, subject.pathSegment);
}

}  // namespace
