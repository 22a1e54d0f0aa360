// Per-pass times, both ways: glFinish brackets give every pass of the pass table its own share of
// the frame from the first frame on, together all of the frame and no more; timer queries give
// theirs once the frame issued kQueryLag frames earlier is read, without an error. Names out of the
// frame's order are ignored. This machine's renderer picks the brackets.
#include "FramePasses.h"
#include "GlTestEnvironment.h"
#include "Overlay.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>

namespace {

// One frame's worth of passes in table order, each clearing the test window so there is GPU work
// to time. Returns the frame's wall time in ms, from before its first pass opens to after its
// last closes.
double timeOneFrame(PassTimes& times) {
    using Clock = std::chrono::steady_clock;
    glFinish();
    const Clock::time_point start = Clock::now();
    beginPassTimes(times);
    for (const PassInfo& info : kPasses) {
        glClear(GL_COLOR_BUFFER_BIT);
        passTimed(times, info.pass);
        passTimed(times, kLastPass);  // out of order until the last pass: ignored
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

TEST(PassTimes, OnThisRendererPassesAreBracketedByGlFinish) {
    ASSERT_NE(testWindow(), nullptr);
    PassTimes times;
    const double frameMs = timeOneFrame(times);
    EXPECT_TRUE(times.methodChosen);
    EXPECT_TRUE(times.finishBrackets);
    EXPECT_TRUE(times.measured);
    for (int i = 0; i < kPassCount; ++i) EXPECT_GT(times.ms[i], 0.0) << kPasses[i].name;
    // The brackets follow one another, so the passes share out the frame between its first
    // opening and its last closing; only the few calls around them fall outside.
    const double passesMs = std::accumulate(std::begin(times.ms), std::end(times.ms), 0.0);
    EXPECT_LE(passesMs, frameMs);
    EXPECT_GT(passesMs, 0.5 * frameMs);
    EXPECT_EQ(times.queries[0][0], 0u) << "no queries are made for the brackets";
}

TEST(PassTimes, TimerQueriesAreReadAFewFramesLate) {
    ASSERT_NE(testWindow(), nullptr);
    PassTimes times;
    times.methodChosen = true;
    times.finishBrackets = false;
    for (int frame = 0; frame < kQueryLag; ++frame) {
        timeOneFrame(times);
        EXPECT_FALSE(times.measured) << "frame " << frame;
    }
    glFinish();
    timeOneFrame(times);
    EXPECT_TRUE(times.measured);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Overlay overlay;
    overlay.times = times;
    closeOverlay(overlay);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
