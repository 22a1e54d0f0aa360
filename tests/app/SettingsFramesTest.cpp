// What each setting does to the real frame, measured on the picture, and that a seek lands on the
// capture's frame. At 11 s the glass figure stands in the middle and the light cube glows beside
// its head; at 3 s the figure is a mirror. Every setting is applied after the tour is posed, as
// the capture tool applies --set.
#include "InsideFixtures.h"

#include "DroppedFiles.h"
#include "Fixtures.h"
#include "ForgedFiles.h"
#include "UserFileFixtures.h"
#include "UserFiles.h"

#include "Camera.h"
#include "FrameState.h"
#include "RenderSettings.h"
#include "Settings.h"
#include "ImageDownscale.h"
#include "TourClock.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kGlassTime = 11.0;
constexpr double kMirrorTime = 3.0;

class SettingsFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loaded = new LoadedDemo; }
    static void TearDownTestSuite() {
        delete loaded;
        loaded = nullptr;
    }

    // The frame at tourTime with the settings given as --set would give them.
    static FrameImage frameWith(double tourTime, const std::vector<std::string>& assignments) {
        std::vector<SettingChoice> choices;
        for (const std::string& text : assignments) {
            SettingChoice choice;
            std::string reason;
            EXPECT_TRUE(parseSettingAssignment(text, choice, reason)) << reason;
            choices.push_back(choice);
        }
        Instruments instruments = startInstruments();
        SettingPlaces places{&loaded->demo, &instruments.display};
        const FrameImage image = renderTourFrame(loaded->demo, tourTime, nullptr,
                                                 [&] { applySettings(choices, places); });
        presentFrame(loaded->demo);
        // Settings kept in GL objects (the images' filtering) outlive the records reset below.
        for (const SettingChoice& choice : choices) {
            const Setting& setting = kSettings[choice.index];
            SettingValue value;
            std::string reason;
            parseSettingValue(setting, setting.defaultText, value, reason);
            setting.write(places, value);
        }
        renderSettings = RenderSettings{};
        tourControls = TourControls{};
        return image;
    }

    static const FrameImage& defaultFrame() {
        static const FrameImage frame = frameWith(kGlassTime, {});
        return frame;
    }

    static LoadedDemo* loaded;
};

LoadedDemo* SettingsFrames::loaded = nullptr;

double luminance(const FrameImage& image, std::size_t pixel) {
    const unsigned char* p = &image.rgb[pixel * 3];
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

double meanLuminance(const FrameImage& image) {
    double sum = 0.0;
    const std::size_t pixels = image.rgb.size() / 3;
    for (std::size_t i = 0; i < pixels; ++i) sum += luminance(image, i);
    return sum / pixels;
}

// Mean luminance over a ring around p: within `outer` pixels, beyond `inner` (the cube itself).
double ringLuminance(const FrameImage& image, Pixel p, int inner, int outer) {
    double sum = 0.0;
    int count = 0;
    for (int y = p.y - outer; y <= p.y + outer; ++y)
        for (int x = p.x - outer; x <= p.x + outer; ++x) {
            if (std::abs(x - p.x) <= inner && std::abs(y - p.y) <= inner) continue;
            sum += luminance(image, static_cast<std::size_t>(y) * image.width + x);
            ++count;
        }
    return sum / count;
}

// Mean channel difference over the pixels where the first image is brighter than `above`.
double highlightDifference(const FrameImage& a, const FrameImage& b, double above) {
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size() / 3; ++i) {
        if (luminance(a, i) <= above) continue;
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgb[i * 3 + c]) - int(b.rgb[i * 3 + c]));
        count += 3;
    }
    return count == 0 ? 0.0 : sum / count;
}

// Sum of the squared luminance steps between neighbours over the man's shadow on the floor at 11 s
// (the window's lower left, 260 x 130 pixels from 620 down), on the image averaged over 2x2 blocks
// so that the soft filter's per-pixel noise counts less as edge. An edge's total step is the same
// however soft it is; a sharper one takes it in fewer, larger steps, whose squares sum to more.
double edgeEnergy(const FrameImage& image) {
    constexpr int kBlock = 2;
    const FrameImage small = downscale(image, kBlock);
    double sum = 0.0;
    for (int y = 620 / kBlock; y < 750 / kBlock; ++y)
        for (int x = 0; x < 260 / kBlock; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * small.width + x;
            const double here = luminance(small, i);
            const double across = luminance(small, i + 1) - here;
            const double down = luminance(small, i + small.width) - here;
            sum += across * across + down * down;
        }
    return sum;
}

// The rectangle that holds every pixel where a and b differ, or an empty one.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int differing = 0;
};
Box differenceBox(const FrameImage& a, const FrameImage& b) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] &&
                a.rgb[i + 2] == b.rgb[i + 2])
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.differing;
        }
    return box;
}

// Sum of the squared luminance steps to the right and downward neighbours over rows [top, bottom).
double detailInRows(const FrameImage& image, int top, int bottom) {
    double sum = 0.0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x + 1 < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            const double across = luminance(image, i + 1) - luminance(image, i);
            const double down = luminance(image, i + image.width) - luminance(image, i);
            sum += across * across + down * down;
        }
    return sum;
}

// At 11 s rows 600 to 720 are floor seen at a grazing angle, from the middle of the room to the
// far wall: trilinear filtering blurs its planks there, anisotropic filtering keeps their grain.
TEST_F(SettingsFrames, AnisotropyKeepsTheFarFloorsDetail) {
    const double trilinear = detailInRows(defaultFrame(), 600, 720);
    const double anisotropic = detailInRows(frameWith(kGlassTime, {"anisotropy=16"}), 600, 720);
    std::printf("far floor detail: trilinear %.0f, 16x anisotropic %.0f\n", trilinear, anisotropic);
    EXPECT_GT(anisotropic, trilinear * 1.5);
}

// Neighbouring pixels, across and down, whose luminance differs by more than a quarter of the
// range: the stair steps along silhouettes, window frames and plank seams.
int hardSteps(const FrameImage& image) {
    int steps = 0;
    for (int y = 0; y + 1 < image.height; ++y)
        for (int x = 0; x + 1 < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            steps += std::abs(luminance(image, i + 1) - luminance(image, i)) > 64.0;
            steps += std::abs(luminance(image, i + image.width) - luminance(image, i)) > 64.0;
        }
    return steps;
}

TEST_F(SettingsFrames, FxaaSoftensTheHardSteps) {
    const int aliased = hardSteps(defaultFrame());
    const int smoothed = hardSteps(frameWith(kGlassTime, {"antialiasing=fxaa"}));
    std::printf("hard steps: %d without anti-aliasing, %d with fxaa\n", aliased, smoothed);
    EXPECT_LT(smoothed, aliased * 0.5);
}

// Mean channel difference between a and b over the pixels where figure and background differ.
double differenceOverFigure(const FrameImage& a, const FrameImage& b, const FrameImage& figure,
                            const FrameImage& background) {
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < figure.rgb.size(); i += 3) {
        if (figure.rgb[i] == background.rgb[i] && figure.rgb[i + 1] == background.rgb[i + 1] &&
            figure.rgb[i + 2] == background.rgb[i + 2])
            continue;
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
        count += 3;
    }
    return count == 0 ? 0.0 : sum / count;
}

// Glass of index 1 bends no ray, so an ideal figure shows exactly the room behind it. The probe
// saw the room from its capture centre; looked up as if the room were infinitely far, it shows
// the wrong part of the room, while the box-corrected lookup finds the point each ray meets.
TEST_F(SettingsFrames, BoxParallaxShowsTheRoomBehindClearGlassWhereItIs) {
    // The tour has switched the figure once by 11 s: a tour started with the mirror shows glass.
    const std::vector<std::string> clear = {"bloom=off", "figure=mirror", "refractive-index=1"};
    std::vector<std::string> boxed = clear;
    boxed.push_back("probe-parallax=box");
    const FrameImage atInfinity = frameWith(kGlassTime, clear);
    const FrameImage inTheBox = frameWith(kGlassTime, boxed);
    // The room without the figure: the figure shrunk to a point (the probe never draws it).
    Model& figure = loaded->demo.scene.nanosuit;
    const glm::mat4 placed = figure.modelMatrix;
    figure.modelMatrix = glm::scale(placed, glm::vec3(0.0f));
    const FrameImage room = frameWith(kGlassTime, clear);
    figure.modelMatrix = placed;
    const double infinityError = differenceOverFigure(atInfinity, room, atInfinity, room);
    const double boxError = differenceOverFigure(inTheBox, room, atInfinity, room);
    std::printf("clear glass against the room behind it: at infinity %.1f, box %.1f levels\n",
                infinityError, boxError);
    EXPECT_LT(boxError, infinityError * 0.8);
}

// At 32 s the tour sweeps over the floor right after a hold, and the seams' bevels catch the
// light: frames 2 ms of tour apart move the floor by about a pixel, and the light is held.
constexpr double kSeamTime = 32.0;
constexpr double kSeamStep = 0.002;
constexpr int kSeamBlock = 8;

// The 8x8 blocks of the near floor at 32 s (rows 700 to 956, left of the rug) where any of
// `frames` has a highlight: a pixel brighter than 200.
std::vector<Pixel> seamHighlightBlocks(const std::vector<FrameImage>& frames) {
    std::vector<Pixel> blocks;
    for (int top = 700; top + kSeamBlock <= 956; top += kSeamBlock)
        for (int left = 0; left + kSeamBlock <= 896; left += kSeamBlock) {
            double brightest = 0.0;
            for (const FrameImage& frame : frames)
                for (int y = top; y < top + kSeamBlock; ++y)
                    for (int x = left; x < left + kSeamBlock; ++x)
                        brightest = std::max(
                            brightest,
                            luminance(frame, static_cast<std::size_t>(y) * frame.width + x));
            if (brightest > 200.0) blocks.push_back({left, top});
        }
    return blocks;
}

double blockMean(const FrameImage& frame, Pixel block) {
    double sum = 0.0;
    for (int y = block.y; y < block.y + kSeamBlock; ++y)
        for (int x = block.x; x < block.x + kSeamBlock; ++x)
            sum += luminance(frame, static_cast<std::size_t>(y) * frame.width + x);
    return sum / (kSeamBlock * kSeamBlock);
}

// How much the blocks' mean luminance changes from each frame to the next. A highlight that is
// resolved slides with the floor and keeps its light within the block; one that a pixel catches
// or misses by chance flickers, and the block's mean with it.
double flicker(const std::vector<FrameImage>& frames, const std::vector<Pixel>& blocks) {
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < frames.size(); ++k)
        for (const Pixel& block : blocks)
            sum += std::abs(blockMean(frames[k + 1], block) - blockMean(frames[k], block));
    return sum;
}

TEST_F(SettingsFrames, SpecularAntialiasingCalmsTheSeamsHighlights) {
    std::vector<FrameImage> sparkling;
    std::vector<FrameImage> calm;
    for (int k = 0; k < 4; ++k) {
        const double time = kSeamTime + k * kSeamStep;
        sparkling.push_back(frameWith(time, {"light-animation=off"}));
        calm.push_back(frameWith(time, {"light-animation=off", "specular-aa=on"}));
    }
    // The seams as the default frame shows them, so that dimmer highlights select no fewer blocks.
    const std::vector<Pixel> blocks = seamHighlightBlocks(sparkling);
    ASSERT_GT(blocks.size(), 100u);
    const double without = flicker(sparkling, blocks);
    const double with = flicker(calm, blocks);
    std::printf("seam flicker over %zu blocks: %.0f without, %.0f with specular-aa\n",
                blocks.size(), without, with);
    EXPECT_LT(with, without * 0.7);
    EXPECT_EQ(frameWith(kSeamTime, {"light-animation=off", "specular-aa=off"}).rgb,
              sparkling[0].rgb);
}

TEST_F(SettingsFrames, ExposureTwoRaisesTheMeanLuminance) {
    const double base = meanLuminance(defaultFrame());
    EXPECT_GT(meanLuminance(frameWith(kGlassTime, {"exposure=2"})), base + 10.0);
}

TEST_F(SettingsFrames, BloomOffRemovesTheGlowAroundTheLightCube) {
    const FrameImage off = frameWith(kGlassTime, {"bloom=off"});
    const Pixel light = lightOnScreen(loaded->demo);
    ASSERT_GT(light.x, 40);
    ASSERT_LT(light.x, 1240);
    ASSERT_GT(light.y, 40);
    ASSERT_LT(light.y, 920);
    // Outside the cube's own few pixels, within the glow's reach.
    const double glow = ringLuminance(defaultFrame(), light, 7, 16);
    EXPECT_LT(ringLuminance(off, light, 7, 16), glow - 10.0) << "glow " << glow;
}

TEST_F(SettingsFrames, HardShadowsHaveSharperEdgesThanSoft) {
    const double soft = edgeEnergy(defaultFrame());
    const double softer = edgeEnergy(frameWith(kGlassTime, {"shadow-softness=0.025"}));
    const double hard = edgeEnergy(frameWith(kGlassTime, {"shadows=hard"}));
    std::printf("edge energy: hard %.0f, soft %.0f, softer %.0f\n", hard, soft, softer);
    EXPECT_GT(hard, soft * 1.1);
    EXPECT_GT(soft, softer * 1.1);
}

TEST_F(SettingsFrames, ReinhardAndClampDifferFromFilmicInTheHighlights) {
    for (const char* curve : {"tone-curve=reinhard", "tone-curve=clamp"}) {
        SCOPED_TRACE(curve);
        EXPECT_GT(highlightDifference(defaultFrame(), frameWith(kGlassTime, {curve}), 180.0), 8.0);
    }
}

TEST_F(SettingsFrames, GlassDiffersFromMirrorOnTheFigureOnly) {
    // Bloom off, so that no glow carries the difference beyond the figure.
    const FrameImage mirror = frameWith(kMirrorTime, {"bloom=off"});
    const FrameImage glass = frameWith(kMirrorTime, {"bloom=off", "figure=glass"});
    const Box box = differenceBox(mirror, glass);
    ASSERT_GT(box.differing, 2000);
    // The figure stands in the middle of the view at 3 s and covers a fraction of it.
    EXPECT_LT((box.right - box.left) * (box.bottom - box.top), 1280 * 960 / 4);
    const float pixelsInBox = float(box.right - box.left + 1) * float(box.bottom - box.top + 1);
    EXPECT_GT(box.differing / pixelsInBox, 0.3f);
}

TEST_F(SettingsFrames, AllDefaultsGivenExplicitlyDrawTheDefaultFrame) {
    std::vector<std::string> defaults;
    for (const Setting& setting : kSettings)
        if (setting.stillFrame)
            defaults.push_back(std::string(setting.name) + "=" + setting.defaultText);
    // The figure's default is the mirror, which the tour shows at 3 s.
    EXPECT_EQ(frameWith(kMirrorTime, defaults).rgb, frameWith(kMirrorTime, {}).rgb);
}

TEST_F(SettingsFrames, SeekingToATimeDrawsTheCapturesFrameOfIt) {
    const FrameImage& atTime = defaultFrame();
    frameState.playCameraPath = false;  // a seek in free flight poses the camera there too
    seekTour(kGlassTime);
    EXPECT_FALSE(frameState.playCameraPath);
    frameState.playCameraPath = true;
    // The clock stands at the tour time, as in the capture.
    renderFrame(loaded->demo, [] { return kGlassTime; });
    const FrameImage seeked = readWindowImage(kHdrWidth, kHdrHeight);
    presentFrame(loaded->demo);
    EXPECT_EQ(seeked.rgb, atTime.rgb);
}

TEST_F(SettingsFrames, APausedTourHoldsThePoseAndTheLight) {
    const FrameImage& atTime = defaultFrame();
    seekTour(kGlassTime);
    pauseTour(kGlassTime);
    const glm::vec3 position = camera.position;
    renderFrame(loaded->demo, [] { return kGlassTime + 2.0; });
    const FrameImage held = readWindowImage(kHdrWidth, kHdrHeight);
    presentFrame(loaded->demo);
    EXPECT_EQ(camera.position, position);
    EXPECT_EQ(held.rgb, atTime.rgb);
    resumeTour(kGlassTime + 2.0);
    EXPECT_DOUBLE_EQ(animationTime(kGlassTime + 3.0), kGlassTime + 1.0);
}

}  // namespace

namespace {

// Figure and sky files of the test's own, in a scratch folder named by absolute paths (the demo's
// working directory is the runtime folder).
struct OwnFiles {
    OwnFiles() {
        writeFile(scratch.path + "/pyramid.gltf", gltfText(kPyramidPositions, kPyramidTriangles));
        writeFile(scratch.path + "/green.hdr", uniformHdr(64, 32, 0.1f, 3.0f, 0.1f));
        writeFile(scratch.path + "/garbage.obj", garbage(2048, 11));
        writeFile(scratch.path + "/sky.png", equirectPng(64, 32));
    }
    std::string path(const char* name) const { return scratch.path + "/" + name; }
    ScratchDir scratch;
};

int greenPixels(const FrameImage& a, const FrameImage& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        if (a.rgb[i + 1] != b.rgb[i + 1] && b.rgb[i + 1] > b.rgb[i] + 60 &&
            b.rgb[i + 1] > b.rgb[i + 2] + 60)
            ++count;
    return count;
}

}  // namespace

TEST_F(SettingsFrames, YourFigureStandsWhereTheFigureDoesAndOursComesBackUnchanged) {
    const OwnFiles files;
    const FrameImage ours = frameWith(kMirrorTime, {"bloom=off"});
    const FrameImage yours =
        frameWith(kMirrorTime, {"bloom=off", "figure-model=" + files.path("pyramid.gltf")});
    const Box box = differenceBox(ours, yours);
    ASSERT_GT(box.differing, 2000);
    // The figure stands in the middle of the view at 3 s; so does the pyramid, its shadow near.
    EXPECT_NEAR((box.left + box.right) / 2, 640, 200);
    EXPECT_LT((box.right - box.left) * (box.bottom - box.top), 1280 * 960 / 3);
    EXPECT_EQ(frameWith(kMirrorTime, {"bloom=off"}).rgb, ours.rgb);
}

TEST_F(SettingsFrames, AnHdrSkyShowsThroughTheWindowsAndInTheFigureAndOursComesBack) {
    const OwnFiles files;
    const FrameImage yours = frameWith(kGlassTime, {"sky=" + files.path("green.hdr")});
    // The green sky fills the windows and, through the probe, colours the glass figure.
    EXPECT_GT(greenPixels(defaultFrame(), yours), 2000);
    EXPECT_EQ(frameWith(kGlassTime, {}).rgb, defaultFrame().rgb);
}

TEST_F(SettingsFrames, AFileThePanelCannotUseLeavesTheFrameAsItWas) {
    const OwnFiles files;
    Instruments instruments = startInstruments();
    SettingPlaces places{&loaded->demo, &instruments.display};
    struct Case {
        const char* setting;
        std::string path;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"figure-model", files.path("garbage.obj"), "figure-model cannot use " +
             files.path("garbage.obj") + ": no triangles"},
        {"sky", files.path("pyramid.gltf"), "sky cannot use " + files.path("pyramid.gltf") +
             ": not an image it can read"},
        {"sky", files.path("gone"), "sky cannot use " + files.path("gone") +
             ": no such file or folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SettingValue value;
        value.path = c.path;
        // As the panel writes it: the value is not read first.
        const std::string printed = captureStdout([&] {
            for (const Setting& setting : kSettings)
                if (setting.name == std::string(c.setting)) setting.write(places, value);
        });
        EXPECT_EQ(printed.rfind(c.line, 0), 0u) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
        EXPECT_TRUE(loaded->demo.files.figurePath.empty());
        EXPECT_TRUE(loaded->demo.files.skyPath.empty());
    }
    EXPECT_EQ(frameWith(kGlassTime, {}).rgb, defaultFrame().rgb);
}

TEST_F(SettingsFrames, DroppedFilesBecomeTheFigureOrTheSkyOrSayWhyNot) {
    const OwnFiles files;
    const std::string paths[] = {files.path("pyramid.gltf"), files.path("garbage.obj"),
                                 files.path("sky.png"), files.path("missing.hdr")};
    const char* dropped[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str(),
                             paths[3].c_str()};
    onDrop(loaded->demo.window, 4, dropped);
    std::vector<std::string> notes;
    const std::string printed = captureStdout([&] { notes = useDroppedFiles(loaded->demo); });
    const std::vector<std::string> expected = {
        "figure: pyramid.gltf",
        // Assimp reads noise as an OBJ of no faces.
        "garbage.obj not used as the figure: no triangles",
        "sky: sky.png",
        "missing.hdr not used as the sky: no such file or folder",
    };
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].rfind(expected[i], 0), 0u) << notes[i];
    // The two that could not be used are on the console too, each on one line by its full path.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
    EXPECT_EQ(printed.rfind(paths[1] + " not used as the figure: ", 0), 0u) << printed;
    EXPECT_EQ(loaded->demo.files.figurePath, paths[0]);
    EXPECT_EQ(loaded->demo.files.skyPath, paths[2]);
    // The setting reads what is shown; its default brings ours back.
    Instruments instruments = startInstruments();
    SettingPlaces places{&loaded->demo, &instruments.display};
    resetSettings(places);
    EXPECT_TRUE(loaded->demo.files.figurePath.empty());
    EXPECT_TRUE(loaded->demo.files.skyPath.empty());
    EXPECT_EQ(frameWith(kGlassTime, {}).rgb, defaultFrame().rgb);
}

TEST(DroppedFiles, FoldersAndImagesAreSkiesAnythingElseAModel) {
    const ScratchDir scratch;
    std::filesystem::create_directory("faces");
    struct Case {
        const char* path;
        DroppedKind kind;
    };
    const Case cases[] = {
        {"faces", DroppedKind::Sky},         {"dusk.HDR", DroppedKind::Sky},
        {"a.png", DroppedKind::Sky},         {"b.Jpeg", DroppedKind::Sky},
        {"c.jpg", DroppedKind::Sky},         {"figure.gltf", DroppedKind::Figure},
        {"figure.glb", DroppedKind::Figure}, {"statue.obj", DroppedKind::Figure},
        {"rig.fbx", DroppedKind::Figure},    {"noextension", DroppedKind::Figure},
    };
    for (const Case& c : cases) EXPECT_EQ(droppedKind(c.path), c.kind) << c.path;
}
