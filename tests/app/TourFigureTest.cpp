// The figure setting names the figure the tour starts with: the tour's switches (7 s and 53 s)
// flip it from there, a pose at any time shows the figure the tour means then, and the panel's
// note names the next switch. Setting the light's colour turns its colour cycle off, and the
// defaults applied in table order (as Reset does) leave the cycle on.
#include "Camera.h"
#include "CameraPath.h"
#include "Demo.h"
#include "FrameState.h"
#include "Settings.h"
#include "TourClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TourFigure : public ::testing::Test {
protected:
    void SetUp() override { setBuiltInPath(camera); }
    void TearDown() override {
        camera = savedCamera;
        frameState = savedFrameState;
        tourControls = savedTourControls;
    }

    static void set(const std::string& assignment, SettingPlaces& places) {
        SettingChoice choice;
        std::string reason;
        ASSERT_TRUE(parseSettingAssignment(assignment, choice, reason)) << reason;
        applySettings({choice}, places);
    }

    Camera savedCamera = camera;
    FrameState savedFrameState = frameState;
    TourControls savedTourControls = tourControls;
    SettingPlaces places;
};

struct PoseCase {
    bool glassAtStart;
    double tourTime;
    bool mirrorShown;
    bool nextToGlass;
    float nextAt;
};

TEST_F(TourFigure, ThePoseShowsTheFigureTheTourMeansFromItsStartFigure) {
    const PoseCase cases[] = {
        {false, 3.0, true, true, 7.0f},  {false, 11.0, false, false, 53.0f},
        {false, 60.0, true, true, 7.0f}, {true, 3.0, false, false, 7.0f},
        {true, 11.0, true, true, 53.0f}, {true, 60.0, false, false, 7.0f},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.glassAtStart ? "glass" : "mirror") << " at start, "
                                        << c.tourTime << " s");
        tourControls.glassAtStart = c.glassAtStart;
        poseAtTourTime(c.tourTime);
        playPath(camera, 1.0f / 30.0f, 1.0f);
        EXPECT_EQ(frameState.useReflection, c.mirrorShown);
        const FigureSwitch next = nextFigureSwitch(camera);
        EXPECT_TRUE(next.coming);
        EXPECT_EQ(next.toGlass, c.nextToGlass);
        EXPECT_FLOAT_EQ(next.tourTime, c.nextAt);
    }
}

TEST_F(TourFigure, SettingTheStartFigureFlipsTheOneShownAndRepeatingItDoesNot) {
    poseAtTourTime(11.0);
    playPath(camera, 1.0f / 30.0f, 1.0f);
    ASSERT_FALSE(frameState.useReflection) << "the built-in tour shows glass at 11 s";
    set("figure=glass", places);
    EXPECT_TRUE(frameState.useReflection) << "a tour that starts with glass shows the mirror";
    set("figure=glass", places);
    EXPECT_TRUE(frameState.useReflection);
    set("figure=mirror", places);
    EXPECT_FALSE(frameState.useReflection);
}

TEST_F(TourFigure, ALightColourTurnsTheColourCycleOffAndTheDefaultsLeaveItOn) {
    Demo demo;
    places.demo = &demo;
    set("light-color=1,0.5,0.25", places);
    EXPECT_FALSE(frameState.animateLightColor);
    EXPECT_EQ(demo.targets.lightColor, glm::vec3(1.0f, 0.5f, 0.25f));
    set("light-color-animation=on", places);
    set("light-color=1,1,1", places);
    set("light-color-animation=on", places);
    EXPECT_TRUE(frameState.animateLightColor) << "the table's order: the colour, then the cycle";
    SettingChoice colour;
    SettingChoice cycle;
    std::string reason;
    ASSERT_TRUE(parseSettingAssignment("light-color=1,1,1", colour, reason));
    ASSERT_TRUE(parseSettingAssignment("light-color-animation=on", cycle, reason));
    EXPECT_LT(colour.index, cycle.index);
}

}  // namespace
