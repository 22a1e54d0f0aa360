// The generator writes the same bytes on every run.
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Keys each regular file by its path relative to the root, so two trees written under different
// folder names compare name by name. The value is the whole file read in binary; directories and
// other entries are skipped.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRun) {
    ScratchDir scratch;
    const std::string generator = VANTORRICK_ASSETGEN;
    ASSERT_EQ(std::system((generator + " first").c_str()), 0);
    ASSERT_EQ(std::system((generator + " second").c_str()), 0);
    const auto first = readTree("first"), second = readTree("second");
    // Two near-empty trees would match trivially, so the first run must write more than twenty
    // files. Equal counts, plus finding every first-run name in the second run, mean neither run
    // wrote a file the other lacks.
    ASSERT_GT(first.size(), 20u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

}  // namespace
