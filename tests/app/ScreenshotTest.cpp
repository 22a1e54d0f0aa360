// F12: the PNG holds the frame the window shows, whatever the window's size, and its absolute path
// is printed; it is created new, never through a link; a folder that cannot be made or written is
// one line on the console and no file.
#include "Fixtures.h"
#include "InsideFixtures.h"
#include "Programs.h"
#include "RenderSettings.h"
#include "Screenshot.h"
#include "ScreenshotTarget.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

FrameImage smallImage() {
    FrameImage image;
    image.width = 4;
    image.height = 2;
    image.rgb.assign(24, 200);
    return image;
}

// The shot is the frame drawn again off screen, where llvmpipe interpolates across the quad from
// the other end of the rows than in the window: some pixels (a few in a thousand) come out one
// level apart.
::testing::AssertionResult sameFrame(const FrameImage& frame, const unsigned char* pixels) {
    std::size_t apart = 0;
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) {
        const int difference = std::abs(int{frame.rgb[i]} - int{pixels[i]});
        if (difference > 1)
            return ::testing::AssertionFailure() << "byte " << i << " differs by " << difference;
        if (difference == 1) ++apart;
    }
    if (apart * 100 > frame.rgb.size())
        return ::testing::AssertionFailure() << apart << " bytes are one level apart";
    return ::testing::AssertionSuccess();
}

// The path of a "Screenshot saved: " line.
std::string savedPath(const std::string& out) {
    const std::string saved = "Screenshot saved: ";
    if (out.rfind(saved, 0) != 0) return "";
    return out.substr(saved.size(), out.size() - saved.size() - 1);
}

// Resizes the window and waits until its framebuffer has that size.
void resizeWindow(GLFWwindow* window, int width, int height) {
    glfwSetWindowSize(window, width, height);
    int shownWidth = 0, shownHeight = 0;
    for (int poll = 0; poll < 200; ++poll) {
        glfwWaitEventsTimeout(0.05);
        glfwGetFramebufferSize(window, &shownWidth, &shownHeight);
        if (shownWidth == width && shownHeight == height) return;
    }
    ADD_FAILURE() << "the window is " << shownWidth << "x" << shownHeight << ", not " << width
                  << "x" << height;
}

bool oneLineStartingWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 && text.find('\n') == text.size() - 1;
}

}  // namespace

// With anti-aliasing on too, whose pass writes the window rather than the composite.
TEST(Screenshot, FileHoldsTheFrameAndItsPathIsPrinted) {
    LoadedDemo loaded;
    // Built here, in the runtime folder with the shader files, rather than on first use in the
    // scratch folder.
    ASSERT_TRUE(antialiasProgramReady(loaded.demo.programs));
    ScratchDir scratch;
    for (const bool antialiasing : {false, true}) {
        SCOPED_TRACE(antialiasing ? "fxaa" : "no anti-aliasing");
        renderSettings.antialiasing = antialiasing;
        Instruments instruments = startInstruments();
        instruments.screenshotFolder = scratch.path + "/shots";
        instruments.screenshotWanted = true;
        FrameImage frame;
        const std::string out =
            captureStdout([&] { frame = inspectedFrame(loaded, instruments, 17.28); });
        renderSettings = RenderSettings{};
        EXPECT_FALSE(instruments.screenshotWanted);

        const std::string start = "Screenshot saved: " + scratch.path + "/shots/vantorrick-";
        ASSERT_TRUE(oneLineStartingWith(out, start)) << out;
        const std::string path = savedPath(out);
        EXPECT_EQ(fs::path(path).extension(), ".png");
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 960);
        EXPECT_TRUE(sameFrame(frame, pixels));
        stbi_image_free(pixels);
    }
}

// The window resized to 640 x 480 owns a quarter of the frame's pixels; the shot still holds the
// whole frame, view included, as the capture tool renders that tour time.
TEST(Screenshot, AShotOfASmallWindowIsTheWholeFrame) {
    LoadedDemo loaded;
    ScratchDir scratch;
    for (const View view : {View::Final, View::Probe}) {
        SCOPED_TRACE(viewName(view));
        Instruments captured = startInstruments();
        captured.display.view = view;
        resizeWindow(loaded.demo.window, 1280, 960);
        const FrameImage expected = inspectedFrame(loaded, captured, 17.28);

        resizeWindow(loaded.demo.window, 640, 480);
        Instruments instruments = startInstruments();
        instruments.display.view = view;
        instruments.screenshotFolder = scratch.path;
        instruments.screenshotWanted = true;
        const std::string out = captureStdout([&] { inspectedFrame(loaded, instruments, 17.28); });
        const std::string path = savedPath(out);
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << out;
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 960);
        EXPECT_TRUE(sameFrame(expected, pixels));
        stbi_image_free(pixels);
    }
}

TEST(Screenshot, NamesCarryTheDateAndTimeAndNeverOverwrite) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(screenshotStem(0), "vantorrick-1970-01-01-000000");
    EXPECT_EQ(screenshotStem(1767225599), "vantorrick-2025-12-31-235959");

    ScratchDir scratch;
    std::string first, second;
    const std::string out = captureStdout([&] {
        first = saveScreenshot(smallImage(), "shots", 0);
        second = saveScreenshot(smallImage(), "shots", 0);
    });
    EXPECT_EQ(first, scratch.path + "/shots/vantorrick-1970-01-01-000000.png");
    EXPECT_EQ(second, scratch.path + "/shots/vantorrick-1970-01-01-000000-2.png");
    EXPECT_EQ(out, "Screenshot saved: " + first + "\nScreenshot saved: " + second + "\n");
    unsetenv("TZ");
    tzset();
}

TEST(Screenshot, ALinkAtTheChosenNameIsLeftAloneAndTheNextNameTaken) {
    ScratchDir scratch;
    fs::create_directory("shots");
    const std::string taken = "shots/" + screenshotStem(0) + ".png";
    fs::create_symlink(scratch.path + "/elsewhere.png", taken);
    std::string path;
    const std::string out = captureStdout([&] { path = saveScreenshot(smallImage(), "shots", 0); });
    EXPECT_EQ(path, scratch.path + "/shots/" + screenshotStem(0) + "-2.png");
    EXPECT_EQ(out, "Screenshot saved: " + path + "\n");
    EXPECT_TRUE(fs::is_symlink(taken));
    EXPECT_EQ(fs::read_symlink(taken), scratch.path + "/elsewhere.png");
    EXPECT_FALSE(fs::exists(scratch.path + "/elsewhere.png"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_write, fs::perms::none);
}

TEST(Screenshot, ThePathStaysAbsoluteWhenTheWorkingFolderIsRemoved) {
    ScratchDir scratch;
    fs::create_directory("run");
    ASSERT_EQ(chdir("run"), 0);
    const std::string folder = resolvedScreenshotFolder();
    EXPECT_EQ(folder, scratch.path + "/screenshots");
    fs::remove(scratch.path + "/run");
    std::string path;
    const std::string out = captureStdout([&] { path = saveScreenshot(smallImage(), folder, 0); });
    EXPECT_EQ(path, scratch.path + "/screenshots/" + screenshotStem(0) + ".png");
    EXPECT_EQ(out, "Screenshot saved: " + path + "\n");
}

TEST(Screenshot, AFolderThatCannotBeMadeOrWrittenIsOneLineAndNoFile) {
    ScratchDir scratch;
    // Root may write into a folder without write permission; /sys refuses new files to anyone.
    std::string readOnly = "/sys";
    if (geteuid() != 0) {
        readOnly = scratch.path + "/read-only";
        fs::create_directory(readOnly);
        chmod(readOnly.c_str(), 0555);
    }
    struct Case {
        std::string folder;
        std::string start;
    };
    const Case cases[] = {
        {"/proc/vantorrick-screenshots",
         "Screenshot not saved: cannot make the folder /proc/vantorrick-screenshots: "},
        {readOnly, "Screenshot not saved: cannot write " + readOnly + "/vantorrick-"},
    };
    for (const Case& c : cases) {
        std::string path = "unset";
        const std::string out =
            captureStdout([&] { path = saveScreenshot(smallImage(), c.folder, 0); });
        EXPECT_TRUE(oneLineStartingWith(out, c.start)) << out;
        EXPECT_EQ(path, "");
        EXPECT_FALSE(fs::exists(c.folder + "/" + screenshotStem(0) + ".png"));
    }
}

// A read-back's top row is the sentinel's pure red throughout, or the read is not taken: a row
// read with red and blue exchanged, or one pixel off, fails the check.
TEST(Screenshot, TheSentinelRowCatchesChannelsOutOfOrder) {
    struct Case {
        const char* name;
        unsigned char first[3];
        unsigned char last[3];
        bool intact;
    };
    const Case cases[] = {
        {"red throughout", {255, 0, 0}, {255, 0, 0}, true},
        {"red and blue exchanged", {0, 0, 255}, {0, 0, 255}, false},
        {"its last pixel off by one", {255, 0, 0}, {254, 0, 0}, false},
        {"its first pixel green", {0, 255, 0}, {255, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameImage read;
        read.width = 4;
        read.height = 2;
        read.rgb.assign(static_cast<std::size_t>(read.width * read.height * 3), 7);
        for (int x = 0; x < read.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                read.rgb[x * 3 + channel] =
                    x == 0 ? c.first[channel] : x == read.width - 1 ? c.last[channel]
                                                                    : (channel == 0 ? 255 : 0);
        EXPECT_EQ(sentinelRowIntact(read), c.intact);
    }
    EXPECT_FALSE(sentinelRowIntact(FrameImage{})) << "an empty read";
}

// The screenshot's read of a frame drawn all blue comes back blue, its sentinel row cut off.
TEST(Screenshot, AFrameReadWithItsSentinelIsTheFrameAlone) {
    GLfloat clearWas[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearWas);
    ScreenshotTarget target;
    const FrameImage image = drawScreenshotImage(target, [] {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    glClearColor(clearWas[0], clearWas[1], clearWas[2], clearWas[3]);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 960);
    ASSERT_EQ(image.rgb.size(), 1280u * 960u * 3u);
    for (std::size_t i : {std::size_t{0}, image.rgb.size() / 2, image.rgb.size() - 3}) {
        EXPECT_EQ(image.rgb[i], 0);
        EXPECT_EQ(image.rgb[i + 2], 255);
    }
}
