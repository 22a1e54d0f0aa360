// Block averages of a frame, so that comparisons judge regions rather than single pixels.
#pragma once

#include "FrameImage.h"

// Each factor x factor block of image averaged (rounded) into one pixel.
FrameImage downscale(const FrameImage& image, int factor);
