/*
 * Box-filters an RGB frame by an integer factor: each output channel is the rounded mean of one
 * factor x factor block. The sizes are divided with truncation, so rows and columns that don't
 * fill a whole block are dropped.
 */
#include "ImageDownscale.h"

FrameImage downscale(const FrameImage& image, int factor) {
    FrameImage small;
    small.width = image.width / factor;
    small.height = image.height / factor;
    small.rgb.resize(static_cast<size_t>(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const size_t pixel =
                            (static_cast<size_t>(y) * factor + dy) * image.width + x * factor + dx;
                        sum += image.rgb[pixel * 3 + c];
                    }
                small.rgb[(static_cast<size_t>(y) * small.width + x) * 3 + c] =
                    static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
    return small;
}
