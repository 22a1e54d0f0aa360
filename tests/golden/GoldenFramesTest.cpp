// Golden frames: the real frame at chosen tour times, downscaled, against committed references.
// Together the times show every pass: both reflecting phases and the refracting one, the light near
// each end of its swing, sky through a window and the man's shadow. After an intended visual
// change, scripts/refresh-pictures.sh rewrites the references (and the README's pictures).
#include "Demo.h"
#include "ImageDownscale.h"
#include "TourCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {

constexpr int kDownscale = 4;
// The capture freezes the clock, and llvmpipe then renders a frame identically run to run; the
// margins leave room for another CPU's vector width, far below what a lost shadow or a turned
// reflection costs.
constexpr int kMaxChannelDifference = 40;
constexpr double kMaxMeanDifference = 0.5;

struct GoldenCase {
    const char* name;
    double tourTime;
};

// The light's z is 2.5 sin(t): at its -Z end near 11 s and 17.28 s, at its +Z end near 14.14 s.
const GoldenCase kCases[] = {
    {"mirror-first-phase", 3.0},     {"glass-light-far-end", 11.0},
    {"glass-light-near-end", 14.14}, {"windows-table-and-shadows", 17.28},
    {"man-and-his-shadow", 30.0},    {"mirror-second-phase", 64.8},
};

std::string referencePath(const GoldenCase& c) {
    return std::string(VANTORRICK_TESTS_DIR) + "/golden/reference/" + c.name + ".png";
}

}  // namespace

TEST(GoldenFrames, TourFramesMatchTheReferences) {
    Demo demo;
    ASSERT_TRUE(openWindow(demo, false));
    loadDemo(demo);
    renderWarmUpFrame(demo);
    const bool refresh = std::getenv("VANTORRICK_REFRESH_GOLDEN") != nullptr;

    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const FrameImage frame = downscale(renderTourFrame(demo, c.tourTime), kDownscale);
        presentFrame(demo);
        if (refresh) {
            ASSERT_TRUE(writePng(referencePath(c), frame));
            continue;
        }
        int width = 0, height = 0, channels = 0;
        unsigned char* reference =
            stbi_load(referencePath(c).c_str(), &width, &height, &channels, 3);
        ASSERT_NE(reference, nullptr) << "missing reference " << referencePath(c);
        ASSERT_EQ(width, frame.width);
        ASSERT_EQ(height, frame.height);
        int maxDifference = 0;
        double sum = 0.0;
        for (size_t i = 0; i < frame.rgb.size(); ++i) {
            const int difference = std::abs(int(frame.rgb[i]) - int(reference[i]));
            maxDifference = std::max(maxDifference, difference);
            sum += difference;
        }
        stbi_image_free(reference);
        const double mean = sum / frame.rgb.size();
        std::printf("%s: max difference %d, mean %.4f\n", c.name, maxDifference, mean);
        EXPECT_LE(maxDifference, kMaxChannelDifference);
        EXPECT_LE(mean, kMaxMeanDifference);
        if (maxDifference > kMaxChannelDifference || mean > kMaxMeanDifference) {
            const std::string actual = std::string("golden-actual-") + c.name + ".png";
            writePng(actual, frame);
            std::printf("rendered frame written to %s\n", actual.c_str());
        }
    }
}
