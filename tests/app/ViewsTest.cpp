// The views on a real frame at 11 s, where the light cube glows beside the figure's head: the HDR
// scene, the bright parts and the last blur each show something other than the final image; the
// bright parts glow at the cube (the ceiling's hot spot is brighter still) and are dark well away
// from it, and the blur spreads them wider.
#include "InsideFixtures.h"

#include "Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kTourTime = 11.0;

// Mean of the three channels over a square of half edge `half` around p.
double meanAround(const FrameImage& image, Pixel p, int half) {
    double sum = 0.0;
    int count = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
        for (int x = p.x - half; x <= p.x + half; ++x)
            for (int c = 0; c < 3; ++c, ++count)
                sum += image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + c];
    return sum / count;
}

// Pixels whose channels average above a dim grey, in a square of half edge `half` around p.
int litPixelsAround(const FrameImage& image, Pixel p, int half) {
    int lit = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
        for (int x = p.x - half; x <= p.x + half; ++x) {
            const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
            lit += image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2] > 3 * 16 ? 1 : 0;
        }
    return lit;
}

double meanDifference(const FrameImage& a, const FrameImage& b, Pixel p, int half) {
    double sum = 0.0;
    int count = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
        for (int x = p.x - half; x <= p.x + half; ++x)
            for (int c = 0; c < 3; ++c, ++count) {
                const size_t i = (static_cast<size_t>(y) * a.width + x) * 3 + c;
                sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
            }
    return sum / count;
}

}  // namespace

TEST(Views, HdrBrightAndBlurShowOtherTargetsThanTheFinalImageAroundTheLightCube) {
    LoadedDemo loaded;
    Instruments instruments = startInstruments();
    const FrameImage finalImage = inspectedFrame(loaded, instruments, kTourTime);
    const Pixel light = lightOnScreen(loaded.demo);
    ASSERT_TRUE(light.x > 100 && light.x < 1180 && light.y > 100 && light.y < 860)
        << "the light cube is out of view at " << light.x << ", " << light.y;

    instruments.display.view = View::Hdr;
    const FrameImage hdr = inspectedFrame(loaded, instruments, kTourTime);
    instruments.display.view = View::Bright;
    const FrameImage bright = inspectedFrame(loaded, instruments, kTourTime);
    instruments.display.view = View::Blur;
    const FrameImage blur = inspectedFrame(loaded, instruments, kTourTime);

    for (const FrameImage* view : {&hdr, &bright, &blur})
        EXPECT_GT(meanDifference(*view, finalImage, light, 40), 10.0);
    // The bright parts glow at the cube and are dark a good way off it.
    EXPECT_GT(meanAround(bright, light, 2), 200.0);
    const Pixel farOff{light.x, light.y < 480 ? light.y + 300 : light.y - 300};
    EXPECT_LT(meanAround(bright, farOff, 20), 10.0);
    // The blur spreads them over more pixels than they cover.
    EXPECT_GT(litPixelsAround(blur, light, 30), litPixelsAround(bright, light, 30) + 100);
}
