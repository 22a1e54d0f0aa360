// What dresses the room: bookcases with books, sideboards, paintings in frames, a wall clock,
// curtains on rails, radiators under the windows, potted plants and a rug under the table.
// Decorative only: nothing here gives light.
#pragma once

#include "Geometry.h"
#include "ObjWriter.h"

#include <string>
#include <vector>

// The rug lies in a hole of the floor, flush with it, so that the feet of the table and the
// chairs stand on it without passing through it. (x, z) corners.
inline const glm::vec2 kRugMin(-1.5f, -4.35f), kRugMax(0.9f, -1.45f);

// Adds the furnishings' parts to the model and writes the materials they use into folder;
// false in ok on a write failure.
std::vector<Material> addFurnishings(ModelData& model, const std::string& folder, bool& ok);
