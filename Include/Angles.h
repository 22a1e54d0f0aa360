// Degrees to radians, as a float: every angle of the program (camera, zoom, capture faces,
// placements) is kept in degrees and converted with this one factor at use.
#pragma once

constexpr float kDegreesToRadians = 0.017453292f;
