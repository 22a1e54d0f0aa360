// The platform module as the demo and the tools use it: names taken in turn, a file replaced
// whole with nothing left beside it, the executable found, the process's own figures, and child
// processes joined by a pipe either way, with their environment and exit status.
#include "Fixtures.h"
#include "Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so tests compare exact bytes; a file that cannot be opened gives
// an empty string.
std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// writeNextFreeFile takes bytes, not text, so each char becomes one unsigned char.
std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace

// With shot.txt and shot-2.txt taken, the expected name is shot-3.txt: the bare stem comes first,
// then stem-2, stem-3 and so on.
TEST(Platform, NextFreeFileTakesTheFirstNameNobodyHas) {
    ScratchDir scratch;
    writeFile("shot.txt", "first");
    writeFile("shot-2.txt", "second");
    fs::path path;
    std::string error;
    // ASSERT ends the test on failure and prints the reason the call put in error.
    ASSERT_TRUE(writeNextFreeFile(".", "shot", ".txt", bytesOf("third"), path, error)) << error;
    EXPECT_EQ(path.filename(), "shot-3.txt");
    EXPECT_EQ(contentsOf("shot.txt"), "first");
    EXPECT_EQ(contentsOf("shot-2.txt"), "second");
    EXPECT_EQ(contentsOf("shot-3.txt"), "third");
}

TEST(Platform, NextFreeFileInAMissingFolderSaysWhyAndWritesNothing) {
    ScratchDir scratch;
    fs::path path;
    std::string error;
    EXPECT_FALSE(writeNextFreeFile("missing", "shot", ".png", bytesOf("x"), path, error));
    // Even on failure, path holds the first name tried (the folder joined with stem and
    // extension), and error holds strerror's text for ENOENT; the folder is not created.
    EXPECT_EQ(path, fs::path("missing") / "shot.png");
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists("missing"));
}

// A permission callback that always agrees, so the replacement runs to the end.
bool allowed() { return true; }

TEST(Platform, ReplacingAFileLeavesTheNewBytesAndNothingBesideThem) {
    ScratchDir scratch;
    writeFile("tour.txt", "an old and longer text");
    // Zero means success; the new text is shorter than the old one, so nothing of the old bytes
    // may remain.
    EXPECT_EQ(replaceFileAtomically("tour.txt", "new", ".tour-", allowed), 0);
    EXPECT_EQ(contentsOf("tour.txt"), "new");
    // A count of one entry shows no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(Platform, ReplacingAFileRefusedAtTheLastMomentLeavesTheOldOne) {
    ScratchDir scratch;
    writeFile("tour.txt", "old");
    bool asked = false;
    // The callback runs just before the swap, checks that exactly one entry starting with .tour-
    // holds the new bytes, and then refuses.
    const auto refuse = [&] {
        asked = true;
        // The new bytes are flushed beside the file by now, under a short temporary name.
        std::size_t beside = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".tour-", 0) == 0 && contentsOf(name) == "new") ++beside;
        }
        EXPECT_EQ(beside, 1u);
        return false;
    };
    // A refusal returns replaceRefused, keeps the old contents and removes the temporary file, as
    // the count of one entry shows.
    EXPECT_EQ(replaceFileAtomically("tour.txt", "new", ".tour-", refuse), replaceRefused);
    EXPECT_TRUE(asked);
    EXPECT_EQ(contentsOf("tour.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(Platform, ReplacingAFileInAMissingFolderReportsItsErrorAndLeavesNothing) {
    ScratchDir scratch;
    // The error comes back as the return value.
    EXPECT_EQ(replaceFileAtomically("missing/tour.txt", "new", ".tour-", allowed), ENOENT);
    EXPECT_FALSE(fs::exists("missing"));
}

TEST(Platform, MovingToTheNextFreeNameLeavesEveryTakenNameAlone) {
    ScratchDir scratch;
    writeFile("first.rdc", "capture");
    fs::path path;
    std::string error;
    // Nothing is called still.rdc yet, so the first move takes the bare stem.
    ASSERT_TRUE(moveToNextFreeName("first.rdc", ".", "still", ".rdc", path, error)) << error;
    EXPECT_EQ(path, fs::path(".") / "still.rdc");
    writeFile("second.rdc", "another");
    // A dangling symlink still counts as taken even though its target does not exist, so the
    // second move skips to still-3.rdc; the checks below show the link was neither followed nor
    // replaced.
    fs::create_symlink("elsewhere.rdc", "still-2.rdc");
    ASSERT_TRUE(moveToNextFreeName("second.rdc", ".", "still", ".rdc", path, error)) << error;
    EXPECT_EQ(path, fs::path(".") / "still-3.rdc");
    EXPECT_EQ(contentsOf("still.rdc"), "capture");
    EXPECT_EQ(contentsOf("still-3.rdc"), "another");
    EXPECT_EQ(fs::read_symlink("still-2.rdc"), "elsewhere.rdc");
    EXPECT_FALSE(fs::exists("elsewhere.rdc"));
    EXPECT_FALSE(fs::exists("first.rdc"));
    EXPECT_FALSE(fs::exists("second.rdc"));
}

TEST(Platform, ACaptureThatCannotBeMovedStaysWhereItWas) {
    ScratchDir scratch;
    writeFile("capture.rdc", "capture");
    fs::path path;
    std::string error;
    // When the move fails, the source file stays where it was with its bytes.
    EXPECT_FALSE(moveToNextFreeName("capture.rdc", "missing", "still", ".rdc", path, error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_EQ(contentsOf("capture.rdc"), "capture");
}

TEST(Platform, TheExecutableIsThisTestProgram) {
    const fs::path self = executablePath();
    // Depends on the test binary being built under the name test_platform.
    EXPECT_EQ(self.filename(), "test_platform");
    EXPECT_TRUE(fs::is_regular_file(self));
}

TEST(Platform, OpenFileSizeIsTheBytesWritten) {
    ScratchDir scratch;
    writeFile("seven.bin", "1234567");
    std::FILE* file = std::fopen("seven.bin", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(openFileSize(file), 7u);
    std::fclose(file);
}

// Peak resident size, process CPU time and time since start must all grow while the test works.
TEST(Platform, ProcessFiguresGrowWithWork) {
    const double cpuBefore = processCpuMilliseconds();
    const double sinceStartBefore = millisecondsSinceProcessStart();
    // 64 << 20 is 67,108,864 bytes, each written with 1, so every page becomes resident and the
    // peak must exceed 64.
    std::vector<char> touched(64 << 20, 1);  // 64 MB made resident
    volatile unsigned sum = 0;
    // The CPU clock must move with work, however loaded the machine; the wall limit only ends a
    // clock that never moves.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Sums the buffer until at least 30 ms more CPU time is used; the volatile sum keeps the loop
    // from being optimised away.
    while (processCpuMilliseconds() - cpuBefore < 30.0 && std::chrono::steady_clock::now() < limit)
        for (char c : touched) sum = sum + static_cast<unsigned>(c);
    EXPECT_GE(processCpuMilliseconds() - cpuBefore, 30.0);
    EXPECT_GT(peakResidentMegabytes(), 64.0);
    EXPECT_GT(millisecondsSinceProcessStart(), sinceStartBefore);
}

TEST(Platform, AChildsOutputEnvironmentAndStatusComeBack) {
    ChildProcess child;
    // The child echoes the variable given only to it, writes to standard error, and exits with 3;
    // the expected output shows standard error reaching the same pipe.
    ASSERT_TRUE(startChild({"sh", "-c", "echo \"out $VANTORRICK_PROBE\"; echo err >&2; exit 3"},
                           {{"VANTORRICK_PROBE", "here"}}, ChildPipe::FromOutput, child));
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child.pipe) != nullptr) output += buffer;
    // Called after reading to end of file, it returns the child's exit status.
    EXPECT_EQ(finishChild(child), 3);
    EXPECT_EQ(output, "out here\nerr\n");
}

TEST(Platform, AChildReadsWhatIsWrittenToItsInput) {
    ScratchDir scratch;
    ChildProcess child;
    // The child inherits the scratch folder as its working directory, so received.txt appears
    // there.
    ASSERT_TRUE(startChild({"sh", "-c", "cat > received.txt"}, {}, ChildPipe::ToInput, child));
    std::fputs("frame bytes", child.pipe);
    // cat stops only at end of input, so an exit status of 0 shows the pipe was flushed and closed
    // before the wait.
    EXPECT_EQ(finishChild(child), 0);
    EXPECT_EQ(contentsOf("received.txt"), "frame bytes");
}

TEST(Platform, AProgramThatIsNowhereDoesNotStart) {
    ChildProcess child;
    // A program found on no path makes startChild return false.
    EXPECT_FALSE(startChild({"vantorrick-no-such-program"}, {}, ChildPipe::FromOutput, child));
}
