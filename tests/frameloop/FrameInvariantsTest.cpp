// What every pass of the real frame leaves for the next: no GL error, depth test and culling on,
// the depth function back at GL_LESS, no vertex array bound. A pass that forgets to undo one of
// these would quietly change what every later pass draws.
#include "Demo.h"
#include "GlFixtures.h"
#include "TourCapture.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FrameInvariants, EveryPassLeavesTheStateTheNextReliesOn) {
    Demo demo;
    ASSERT_TRUE(openWindow(demo, false));
    loadDemo(demo);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "after start-up";

    // Mirror, glass, and mirror again after the tour has flipped twice.
    for (double tourTime : {3.0, 11.0, 64.8}) {
        std::vector<std::string> passes;
        renderTourFrame(demo, tourTime, [&](const char* pass) {
            passes.push_back(pass);
            SCOPED_TRACE(std::string(pass) + " at " + std::to_string(tourTime) + " s");
            expectFrameInvariants();
        });
        EXPECT_FALSE(passes.empty()) << "the frame reported no pass";
        presentFrame(demo);
    }
}
