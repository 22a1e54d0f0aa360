// Per-pass times, both ways: glFinish brackets give every pass a time from the first frame on;
// timer queries give theirs once the frame issued kQueryLag frames earlier is read, without an
// error. Names out of the frame's order are ignored. This machine's renderer picks the brackets.
#include "GlTestEnvironment.h"
#include "Overlay.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

namespace {

// One frame's worth of passes, each clearing a small target so there is GPU work to time.
void timeOneFrame(PassTimes& times) {
    beginPassTimes(times);
    for (const char* pass : kPassNames) {
        glClear(GL_COLOR_BUFFER_BIT);
        passTimed(times, pass);
        passTimed(times, "composite");  // out of order until the last pass: ignored
    }
}

}  // namespace

TEST(PassTimes, OnThisRendererPassesAreBracketedByGlFinish) {
    ASSERT_NE(testWindow(), nullptr);
    PassTimes times;
    timeOneFrame(times);
    EXPECT_TRUE(times.methodChosen);
    EXPECT_TRUE(times.finishBrackets);
    EXPECT_TRUE(times.measured);
    for (const double ms : times.ms) EXPECT_GE(ms, 0.0);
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
    for (const double ms : times.ms) EXPECT_GE(ms, 0.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Overlay overlay;
    overlay.times = times;
    closeOverlay(overlay);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
