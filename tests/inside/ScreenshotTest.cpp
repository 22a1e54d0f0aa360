// F12: the PNG holds the very pixels of the frame the window shows and its absolute path is
// printed; a folder that cannot be made or written is one line on the console and no file.
#include "Fixtures.h"
#include "InsideFixtures.h"
#include "Screenshot.h"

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

// 4 x 2 pixels of 3 bytes each is 24 bytes. The value 200 is arbitrary; these tests only check
// names, messages and whether a file exists.
FrameImage smallImage() {
    FrameImage image;
    image.width = 4;
    image.height = 2;
    image.rgb.assign(24, 200);
    return image;
}

// True only when text begins with start and its first newline is its last character. For example,
// "a\nb\n" finds '\n' at 1, not at 3, so it fails. Empty text fails too, because rfind finds no
// nonempty start in it.
bool oneLineStartingWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 && text.find('\n') == text.size() - 1;
}

}  // namespace

TEST(Screenshot, FileHoldsThePixelsOfTheFrameAndItsPathIsPrinted) {
    LoadedDemo loaded;
    ScratchDir scratch;
    Instruments instruments = startInstruments(DemoOptions{});
    instruments.screenshotFolder = scratch.path + "/shots";
    instruments.screenshotWanted = true;
    FrameImage frame;
    const std::string out =
        captureStdout([&] { frame = inspectedFrame(loaded, instruments, 17.28); });
    EXPECT_FALSE(instruments.screenshotWanted);

    const std::string saved = "Screenshot saved: ";
    ASSERT_TRUE(oneLineStartingWith(out, saved + scratch.path + "/shots/vantorrick-")) << out;
    // The path is whatever lies between the prefix and the closing newline.
    const std::string path = out.substr(saved.size(), out.size() - saved.size() - 1);
    EXPECT_EQ(fs::path(path).extension(), ".png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // The saved image is the full 1280 x 960 frame, not downscaled, and must equal the read-back
    // byte for byte.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    EXPECT_TRUE(std::equal(frame.rgb.begin(), frame.rgb.end(), pixels));
    stbi_image_free(pixels);
}

TEST(Screenshot, NamesCarryTheDateAndTimeAndNeverOverwrite) {
    // With UTC, time 0 formats as the epoch on any machine; TZ is unset again at the end.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(screenshotStem(0), "vantorrick-1970-01-01-000000");
    EXPECT_EQ(screenshotStem(1767225599), "vantorrick-2025-12-31-235959");

    ScratchDir scratch;
    std::string first, second;
    const std::string out = captureStdout([&] {
        // Both saves use the same time, so the second must take the "-2" suffix rather than
        // overwrite the first.
        first = saveScreenshot(smallImage(), "shots", 0);
        second = saveScreenshot(smallImage(), "shots", 0);
    });
    EXPECT_EQ(first, scratch.path + "/shots/vantorrick-1970-01-01-000000.png");
    EXPECT_EQ(second, scratch.path + "/shots/vantorrick-1970-01-01-000000-2.png");
    EXPECT_EQ(out, "Screenshot saved: " + first + "\nScreenshot saved: " + second + "\n");
    unsetenv("TZ");
    tzset();
}

TEST(Screenshot, AFolderThatCannotBeMadeOrWrittenIsOneLineAndNoFile) {
    ScratchDir scratch;
    // Root may write into a folder without write permission; /sys refuses new files to anyone.
    std::string readOnly = "/sys";
    // Non-root case: a folder that exists but whose 0555 mode refuses new files.
    if (geteuid() != 0) {
        readOnly = scratch.path + "/read-only";
        fs::create_directory(readOnly);
        chmod(readOnly.c_str(), 0555);
    }
    struct Case {
        std::string folder;
        std::string start;
    };
    // One folder cannot be made at all; the other exists, but writing into it fails, and that
    // message names the file.
    const Case cases[] = {
        {"/proc/vantorrick-screenshots",
         "Screenshot not saved: cannot make the folder /proc/vantorrick-screenshots: "},
        {readOnly, "Screenshot not saved: cannot write " + readOnly + "/vantorrick-"},
    };
    for (const Case& c : cases) {
        // A non-empty start value, so the check below proves saveScreenshot returned an empty path
        // rather than leaving this one untouched.
        std::string path = "unset";
        const std::string out =
            captureStdout([&] { path = saveScreenshot(smallImage(), c.folder, 0); });
        EXPECT_TRUE(oneLineStartingWith(out, c.start)) << out;
        EXPECT_EQ(path, "");
        EXPECT_FALSE(fs::exists(c.folder + "/" + screenshotStem(0) + ".png"));
    }
}
