// Where the demo looks for its files: any of the eight programs' stage files or resources/ makes
// a folder the demo's; anything else, even a name that only looks like a stage file, does not.
#include "DemoFiles.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    std::vector<std::string> files;
    bool holdsDemoFiles;
};

const FolderCase kFolderCases[] = {
    {{}, false},
    {{"notes.txt", "screenshots/vantorrick.png"}, false},
    {{"BlurShader.gs"}, false},  // BlurShader has no geometry stage
    {{"BlurShader.fs"}, true},
    {{"PointLightShader.gs"}, true},
    {{"resources/skybox/right.jpg"}, true},
};

}  // namespace

TEST(DemoFiles, AFolderHoldsThemWhenAnyStageFileOrResourcesIsThere) {
    for (const FolderCase& c : kFolderCases) {
        ScratchDir scratch;
        for (const std::string& file : c.files) writeFile(file, "x");
        SCOPED_TRACE(c.files.empty() ? "empty folder" : c.files.front());
        EXPECT_EQ(holdsDemoFiles(fs::current_path()), c.holdsDemoFiles);
    }
    EXPECT_TRUE(holdsDemoFiles(fs::current_path())) << "the runtime folder";
}

TEST(DemoFiles, TheLineSaysWhereTheDemoLookedAndWhereToStartIt) {
    const std::string line = noDemoFilesLine("/somewhere/else");
    EXPECT_EQ(line.find("vantorrick: "), 0u);
    EXPECT_NE(line.find("/somewhere/else"), std::string::npos);
    EXPECT_NE(line.find("build/run/"), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}
