// The tour's clock: where the tour is, pausing, seeking and speeding it, leaving it for free
// flight, and the one place that jumps the window library's clock. A pause holds the tour and
// everything the frame drives from the clock (the light's swing and colour); the clock itself runs
// on, so frame times, the FPS count and free flight are unaffected. Untouched, the frame sees the
// clock as it is.
#pragma once

#include "Camera.h"

struct TourControls {
    bool paused = false;
    float speed = 1.0f;                // tour seconds per clock second
    bool animateLightPosition = true;  // the light's swing along z
    double heldAt = 0.0;               // animation time while paused
    double lost = 0.0;                 // clock seconds spent paused, since the last seek
    bool glassAtStart = false;         // the figure the tour starts with; its switches flip it
};

extern TourControls tourControls;

// The time the light's swing and colour follow, for clock time t: t less the time spent paused,
// held while paused.
double animationTime(double t);

void pauseTour(double t);
void resumeTour(double t);

// The frame's camera step while the tour plays, for a frame of frameTime clock seconds: the path
// played at the tour's speed, nothing while paused.
void advanceTour(Camera& viewer, float frameTime);

// Sets the window library's clock to t, and with it what follows that clock: the last frame's
// start (lastStep seconds before t) and the FPS count's window.
void jumpClock(double t, double lastStep);

// Plays the tour from its start up to tourTime less one frame, in steps of at most one second
// (flags flip as in a running demo), and jumps the clock to tourTime: the next frame at that
// clock time takes the last step and draws the tour at tourTime.
void poseAtTourTime(double tourTime);

// Poses the tour at tourTime exactly as a capture of that time does (camera, reflection flags,
// clock and light), free flight staying as it is. The next frame at that clock time draws the
// capture's frame; a paused tour stays on it.
void seekTour(double tourTime);

// Makes glass (or the mirror) the figure the tour starts with. Every switch of the tour flips the
// figure, so a changed start flips the figure shown now as well.
void setTourStartFigure(bool glass);

struct FigureSwitch {
    bool coming = false;  // false when the tour switches the figure nowhere
    bool toGlass = false;
    float tourTime = 0.0f;  // where in the tour, seconds from its start
};
// The next switch of the figure the tour makes after the viewer's place in it.
FigureSwitch nextFigureSwitch(const Camera& viewer);

// Free flight on or off; turned on, it starts where the tour is (from a tour not yet stepped, at
// its first keyframe).
void setFreeFlight(bool on);

// The length of the tour being played, in seconds.
float tourLength();
