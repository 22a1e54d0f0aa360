// The runtime copies of the stage files and the way back: a line broken in a stage file of
// shaders/ or in one of shaders/common/ is named by its source file and line in the loader's
// compile block, whose header and closing rule stay as they are; the log mapping on its own for
// each driver's form of a location; a missing shared file stops the splice with a reason.
#include "Fixtures.h"
#include "GlslSplice.h"
#include "Shader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSourceFolder = VANTORRICK_TESTS_DIR "/../shaders";

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts line before the first line of text that starts with anchor; returns the new line's number.
int insertBefore(std::string& text, const std::string& anchor, const std::string& line) {
    const std::size_t at = text.find("\n" + anchor) + 1;
    text.insert(at, line + "\n");
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

struct BrokenLineCase {
    const char* name;
    const char* brokenFile;  // relative to the source folder
    const char* anchor;      // the new line goes before the first line starting with this
};

TEST(GlslSplice, ACompileErrorNamesTheSourceFileAndLine) {
    const BrokenLineCase cases[] = {
        {"a line of the stage file", "BloomShader.fs", "    FragColor"},
        {"a line of a shared file spliced into it", "common/srgb.glsl",
         "    return c * (c * (c * 0.3"},
    };
    for (const BrokenLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        fs::copy(kSourceFolder, "shaders", fs::copy_options::recursive);
        std::string text = fileText(std::string("shaders/") + c.brokenFile);
        const int line = insertBefore(text, c.anchor, "    float broken = undeclaredName;");
        writeFile(std::string("shaders/") + c.brokenFile, text);
        std::string error;
        for (const char* stage : {"BloomShader.vs", "BloomShader.fs"})
            ASSERT_TRUE(spliceStageFile("shaders", stage, stage, error)) << error;

        const std::string out =
            captureStdout([] { buildShader("BloomShader.vs", "BloomShader.fs"); });
        EXPECT_EQ(out.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u) << out;
        const std::string place =
            std::string("shaders/") + c.brokenFile + ":" + std::to_string(line) + ":";
        EXPECT_NE(out.find("\n" + place), std::string::npos) << "no " << place << " in\n" << out;
        EXPECT_NE(out.find("\n -- --------------------------------------------------- -- \n"),
                  std::string::npos);
    }
}

TEST(GlslSplice, TheCopyNamesItsSourceAndCompilesAsTheSourceReads) {
    ScratchDir scratch;
    std::string text;
    std::string error;
    ASSERT_TRUE(splicedStage(kSourceFolder, "ReflectionShader.fs", text, error)) << error;
    EXPECT_EQ(text.rfind("// Made by the build from shaders/ReflectionShader.fs ", 0), 0u);
    EXPECT_NE(text.find("\n// #line sources: 0 shaders/ReflectionShader.fs, 1 "
                        "shaders/common/figure.fs.glsl, 2 shaders/common/brightPart.glsl, 3 "
                        "shaders/common/probeEncoding.glsl\n#version 330 core\n#line 2 0\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("#include"), std::string::npos);
    writeFile("ReflectionShader.fs", text);
    ASSERT_TRUE(
        spliceStageFile(kSourceFolder, "ReflectionShader.vs", "ReflectionShader.vs", error));
    EXPECT_EQ("", captureStdout([] { buildShader("ReflectionShader.vs", "ReflectionShader.fs"); }));
}

TEST(GlslSplice, AMissingSharedFileStopsTheCopyWithAReason) {
    ScratchDir scratch;
    writeFile("src/Broken.fs", "#version 330 core\n\n#include \"common/none.glsl\"\n");
    writeFile("Broken.fs", "left as it was\n");
    std::string error;
    EXPECT_FALSE(spliceStageFile("src", "Broken.fs", "Broken.fs", error));
    EXPECT_EQ(error, "shaders/Broken.fs:3: no shared GLSL file common/none.glsl");
    EXPECT_EQ(fileText("Broken.fs"), "left as it was\n");
}

struct LogCase {
    const char* name;
    const char* log;
    const char* mapped;
};

TEST(GlslSplice, LogLocationsOfEachDriverFormAreMapped) {
    const std::string source =
        "// Made by the build from shaders/A.fs\n"
        "// #line sources: 0 shaders/A.fs, 1 shaders/common/b.glsl\n#version 330 core\n";
    const LogCase cases[] = {
        {"Mesa, which names every place source 0",
         "0:12(5): error: `x' undeclared\n0:10003(1): error: y\n",
         "shaders/A.fs:12:5: error: `x' undeclared\nshaders/common/b.glsl:3:1: error: y\n"},
        {"AMD and Intel", "ERROR: 1:10007: 'z' : undeclared identifier\n",
         "ERROR: shaders/common/b.glsl:7: 'z' : undeclared identifier\n"},
        {"NVIDIA", "0(40) : error C1008: undefined variable \"w\"",
         "shaders/A.fs:40: error C1008: undefined variable \"w\""},
        {"a source number the table lacks", "2:4(1): error: v\n", "2:4(1): error: v\n"},
        {"a line number past the table", "0:20004(1): error: v\n", "0:20004(1): error: v\n"},
        {"a line without a location", "error: linking failed\n", "error: linking failed\n"},
        {"a source number too long to read", "99999999999999999999:1(1): e\n",
         "99999999999999999999:1(1): e\n"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sourceMappedLog(c.log, source), c.mapped);
    }
    EXPECT_EQ(sourceMappedLog("0:12(5): error: x\n", "#version 330 core\n"), "0:12(5): error: x\n")
        << "a text without a table keeps the driver's log";
}

}  // namespace
