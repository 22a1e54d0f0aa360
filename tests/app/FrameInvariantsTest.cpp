// What every pass of the real frame leaves for the next: no GL error, depth test and culling on,
// the depth function back at GL_LESS, no vertex array bound, no debug group open. A pass that forgets to undo one of
// these would quietly change what every later pass draws. The frame reports exactly the passes of
// the pass table, in its order, so the overlay's rows and the benchmark's table fit the frame.
#include "Demo.h"
#include "FramePasses.h"
#include "GlFixtures.h"
#include "TourCapture.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FrameInvariants, TheTablesPassesRunInOrderAndEachLeavesTheStateTheNextReliesOn) {
    Demo demo;
    ASSERT_TRUE(openWindow(demo, false));
    loadDemo(demo);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "after start-up";
    std::vector<std::string> tablePasses;
    for (const PassInfo& info : kPasses) tablePasses.push_back(info.name);

    // Mirror, glass, and mirror again after the tour has flipped twice.
    for (double tourTime : {3.0, 11.0, 64.8}) {
        std::vector<std::string> passes;
        renderTourFrame(demo, tourTime, [&](Pass pass) {
            passes.push_back(passName(pass));
            SCOPED_TRACE(std::string(passName(pass)) + " at " + std::to_string(tourTime) + " s");
            expectFrameInvariants();
        });
        EXPECT_EQ(passes, tablePasses) << "at " << tourTime << " s";
        presentFrame(demo);
    }
}
