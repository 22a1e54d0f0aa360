// Pausing, seeking and speeding the tour. A pause holds the tour and everything the frame drives
// from the clock (the light's swing and colour); the clock itself runs on, so frame times, the FPS
// count and free flight are unaffected. Untouched, the frame sees the clock as it is.
#pragma once

#include "Camera.h"

struct TourControls {
    bool paused = false;
    float speed = 1.0f;               // tour seconds per clock second
    bool animateLightPosition = true;  // the light's swing along z
    double heldAt = 0.0;              // animation time while paused
    double lost = 0.0;                // clock seconds spent paused, since the last seek
};

extern TourControls tourControls;

// The time the light's swing and colour follow, for clock time t: t less the time spent paused,
// held while paused.
double animationTime(double t);

void pauseTour(double t);
void resumeTour(double t);

// The frame's camera step while the tour plays: updatePath with the frame time scaled by the
// speed, nothing while paused.
void advanceTour(Camera& viewer);

// Poses the tour at tourTime exactly as a capture of that time does (camera, reflection flags,
// clock and light), free flight staying as it is. The next frame at that clock time draws the
// capture's frame; a paused tour stays on it.
void seekTour(double tourTime);
