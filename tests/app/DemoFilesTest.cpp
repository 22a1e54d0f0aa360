// Where the demo looks for its files: any of the eight programs' stage files or resources/ makes
// a folder the demo's; anything else, even a name that only looks like a stage file, does not.
#include "DemoFiles.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

// Started from a folder with none of its files, the demo works from its executable's folder when
// that holds them; a folder with some of its files is the user's, and one with none where the
// executable's holds none either gets the hint.
TEST(DemoFiles, AwayFromItsFilesTheDemoWorksFromItsOwnFolderAndSaysSo) {
    const fs::path runtime = fs::current_path();
    struct Case {
        const char* name;
        std::vector<std::string> files;  // in the working folder
        bool ownFolderHoldsThem;
        bool entersOwnFolder;
    };
    const Case cases[] = {
        {"none here", {}, true, true},
        {"some here", {"BlurShader.fs"}, true, false},
        {"none anywhere", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        fs::create_directory("bare");
        ASSERT_EQ(chdir("bare"), 0);
        const fs::path working = fs::current_path();
        for (const std::string& file : c.files) writeFile(file, "x");
        const fs::path own = c.ownFolderHoldsThem ? runtime : fs::path(scratch.path);
        const std::string line = chooseDemoFolder(own);
        if (c.entersOwnFolder) {
            EXPECT_EQ(fs::current_path(), runtime);
            EXPECT_EQ(line, workingFromLine(working, runtime));
        } else {
            EXPECT_EQ(fs::current_path(), working);
            EXPECT_EQ(line, c.files.empty() ? noDemoFilesLine(working) : "");
        }
    }
}

TEST(DemoFiles, TheWorkingFromLineSaysBothFolders) {
    const std::string line = workingFromLine("/somewhere/else", "/opt/vantorrick");
    EXPECT_EQ(line, "vantorrick: no shader files and no resources/ in /somewhere/else, the working "
                    "directory; working from the executable's folder /opt/vantorrick, which holds "
                    "them");
}
