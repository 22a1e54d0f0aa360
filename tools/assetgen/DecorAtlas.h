// The decor atlas: one material picture shared by the room's paintings, book spines, clock face
// and curtain cloth, so that all of them draw with one set of maps. Regions are stored mirrored
// left to right, because the generator's texture frames are mirrored (see Geometry.h): u grows
// to the viewer's left on every face, and the picture then reads the right way round.
#pragma once

#include "Geometry.h"
#include "Materials.h"

inline constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;

// Pixels, rows from the top of the atlas.
struct AtlasRegion {
    int x0, y0, x1, y1;
};

inline constexpr AtlasRegion kHillsPainting{0, 0, 384, 288};
inline constexpr AtlasRegion kColourFieldPainting{384, 0, 576, 256};
inline constexpr AtlasRegion kSunsetPainting{576, 0, 768, 256};
inline constexpr AtlasRegion kValleyPainting{768, 0, 1024, 192};
inline constexpr AtlasRegion kCirclesPainting{768, 192, 960, 384};
inline constexpr AtlasRegion kMeadowPainting{384, 256, 640, 448};
inline constexpr AtlasRegion kCoastPainting{768, 384, 1024, 512};
inline constexpr AtlasRegion kClockFace{640, 256, 768, 384};
inline constexpr AtlasRegion kCurtainCloth{704, 384, 768, 512};
// Rows of books standing on a shelf, painted as one picture each: kBookRowCount strips stacked
// in kBookRows, each showing kBookRowLength metres of shelf, kBookRowHeight metres high, with the
// dark back of the bookcase above the shorter books and in the gaps.
inline constexpr AtlasRegion kBookRows{0, 288, 384, 512};
inline constexpr int kBookRowCount = 2;
inline constexpr float kBookRowLength = 1.6f, kBookRowHeight = 0.3f;

AtlasRegion bookRowRegion(int row);

// A texture frame that lays `region` over the rectangle seen from the room with its lower left
// corner at bottomLeft, spanning size along `right` and world up-ish `up` (normal = right x up).
// A quarter texel is kept clear at the borders so that filtering stays inside the region.
UvFrame regionFrame(const glm::vec3& bottomLeft, const glm::vec3& right, const glm::vec3& up,
                    glm::vec2 size, const AtlasRegion& region);

// The whole atlas, every region painted.
MaterialImages decorAtlas();
