// F5: the eight programs rebuilt from the files in the working folder while the demo runs.
#pragma once

#include "Programs.h"

// Rebuilds every program of kProgramFiles with the loader, which prints its usual messages for a
// broken file. A program that does not link is discarded and the one in use stays; the others
// replace theirs and get the sampler units that start-up sets once (setSamplerUnits). Prints
// "Shaders reloaded", or "Shaders reloaded: N of 8 kept their previous version: " and the names
// of those N programs, in start-up order and separated by ", "; returns N.
int reloadPrograms(Programs& programs);
