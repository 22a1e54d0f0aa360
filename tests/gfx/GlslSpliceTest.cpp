// The runtime copies of the stage files and the way back: a line broken in a stage file of
// shaders/ or in one of shaders/common/ is named by its source file and line in the loader's
// compile block, whose header and closing rule stay as they are, and one broken in a copy edited
// in the runtime folder by the copy and its line; the log mapping on its own for each driver's
// form of a location; a missing shared file stops the splice with a reason; F5's refresh makes
// a copy again only while it is as it was made, and never writes through a link or reads a pipe.
#include "Fixtures.h"
#include "GlslSplice.h"
#include "Shader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The folder of the real stage files, found from the tests folder. Tests that edit a file first
// copy this tree into a scratch folder, so the real sources stay as they are.
const std::string kSourceFolder = VANTORRICK_TESTS_DIR "/../shaders";

// Reads the whole file byte for byte, so line ends and a final newline are compared exactly. A
// file that cannot be opened gives empty text.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts line before the first line of text that starts with anchor; returns the new line's number.
int insertBefore(std::string& text, const std::string& anchor, const std::string& line) {
    // The anchor is searched with a newline before it, so it matches only at the start of a line
    // and never on the first line. If it is absent, npos plus one wraps to zero and the line goes
    // at the start of the text.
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
        // The tree is copied into a folder named shaders so a shared file can be broken without
        // touching the source. The expected location carries the same shaders/ prefix.
        fs::copy(kSourceFolder, "shaders", fs::copy_options::recursive);
        std::string text = fileText(std::string("shaders/") + c.brokenFile);
        // The inserted line uses a name nothing declares, so the fragment compile must fail there.
        // line is its number in the edited file, whether that is the stage file or the shared one.
        const int line = insertBefore(text, c.anchor, "    float broken = undeclaredName;");
        writeFile(std::string("shaders/") + c.brokenFile, text);
        std::string error;
        // Both stages are spliced from the edited tree into the working folder under their own
        // names, because buildShader takes the vertex and fragment copies from there together.
        for (const char* stage : {"BloomShader.vs", "BloomShader.fs"})
            ASSERT_TRUE(spliceStageFile("shaders", stage, stage, error)) << error;

        const std::string out =
            captureStdout([] { buildShader("BloomShader.vs", "BloomShader.fs"); });
        // The report must start with the fragment header, which shows the failure lies in the
        // edited fragment stage.
        EXPECT_EQ(out.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u) << out;
        const std::string place =
            std::string("shaders/") + c.brokenFile + ":" + std::to_string(line) + ":";
        // The location must begin a line, written as file:line:, with the file named under
        // shaders/ and the line counted in that file rather than in the spliced copy.
        EXPECT_NE(out.find("\n" + place), std::string::npos) << "no " << place << " in\n" << out;
        // The closing rule is matched whole, spaces included, so any change to the frame of the
        // report shows here.
        EXPECT_NE(out.find("\n -- --------------------------------------------------- -- \n"),
                  std::string::npos);
    }
}

TEST(GlslSplice, TheCopyNamesItsSourceAndCompilesAsTheSourceReads) {
    ScratchDir scratch;
    std::string text;
    std::string error;
    ASSERT_TRUE(splicedStage(kSourceFolder, "ReflectionShader.fs", text, error)) << error;
    // rfind at position zero is a starts-with test: the first line must name the stage's source
    // path.
    EXPECT_EQ(text.rfind("// Made by the build from shaders/ReflectionShader.fs ", 0), 0u);
    EXPECT_NE(text.find("\n// #line sources: 0 shaders/ReflectionShader.fs, 1 "
                        "shaders/common/figure.fs.glsl, 2 shaders/common/brightPart.glsl, 3 "
                        "shaders/common/probeEncoding.glsl\n#version 330 core\n#line 2 0\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("#include"), std::string::npos);
    // The in-memory copy is written under the stage's name, next to a vertex copy spliced straight
    // to a file, so the two ways of making a copy are built together.
    writeFile("ReflectionShader.fs", text);
    ASSERT_TRUE(
        spliceStageFile(kSourceFolder, "ReflectionShader.vs", "ReflectionShader.vs", error));
    // Empty output means both stages compiled and linked without a report.
    EXPECT_EQ("", captureStdout([] { buildShader("ReflectionShader.vs", "ReflectionShader.fs"); }));
}

TEST(GlslSplice, AMissingSharedFileStopsTheCopyWithAReason) {
    ScratchDir scratch;
    writeFile("src/Broken.fs", "#version 330 core\n\n#include \"common/none.glsl\"\n");
    // The target already holds known text, to show that a failed splice leaves it unchanged rather
    // than emptied or half written.
    writeFile("Broken.fs", "left as it was\n");
    std::string error;
    EXPECT_FALSE(spliceStageFile("src", "Broken.fs", "Broken.fs", error));
    // The reason names the stage under shaders/ even though its folder here is src, then the
    // include's line and the shared file as the include writes it.
    EXPECT_EQ(error, "shaders/Broken.fs:3: no shared GLSL file common/none.glsl");
    EXPECT_EQ(fileText("Broken.fs"), "left as it was\n");
}

struct LogCase {
    const char* name;
    const char* log;
    const char* mapped;
};

TEST(GlslSplice, LogLocationsOfEachDriverFormAreMapped) {
    // markedCopy gives a text that carries a source table, with source 0 as the stage file and
    // source 1 as a shared file.
    const std::string source = markedCopy(
        "// #line sources: 0 shaders/A.fs, 1 shaders/common/b.glsl\n#version 330 core\n");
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
        // The whole log is compared, so the text around each location, and a missing final newline
        // as in the NVIDIA case, must pass through unchanged.
        EXPECT_EQ(sourceMappedLog(c.log, source), c.mapped);
    }
    EXPECT_EQ(sourceMappedLog("0:12(5): error: x\n", "#version 330 core\n"), "0:12(5): error: x\n")
        << "a text without a table keeps the driver's log";
}

TEST(GlslSplice, AnEditedCopyIsToldFromACopyAsMade) {
    std::string text;
    std::string error;
    ASSERT_TRUE(splicedStage(kSourceFolder, "BloomShader.fs", text, error)) << error;
    // A copy exactly as splicedStage returns it counts as unedited.
    EXPECT_TRUE(isUneditedCopy(text));
    // body is the offset just past the first line, the header that names the source.
    const std::size_t body = text.find('\n') + 1;
    // Each text differs from the copy in one way. They are: a line after the header; the last two
    // characters replaced by one newline; a changed header, where find(' ', 10) is the space after
    // "Made by", so it becomes "// Made by me the build from ..."; no header; no text at all.
    const std::string edits[] = {
        text.substr(0, body) + "// a note\n" + text.substr(body),
        text.substr(0, text.size() - 2) + "\n",
        "// Made by me" + text.substr(text.find(' ', 10)),
        text.substr(body),
        "",
    };
    for (const std::string& edited : edits) EXPECT_FALSE(isUneditedCopy(edited)) << edited;
}

TEST(GlslSplice, ACompileErrorInAnEditedCopyNamesTheCopyAndItsLine) {
    const BrokenLineCase cases[] = {
        {"a line of the stage file's part", "BloomShader.fs", "    FragColor"},
        {"a line of a shared file's part", "BloomShader.fs", "    return c * (c * (c * 0.3"},
        {"a line before the stage file's numbering starts", "BloomShader.fs", "#line 2 0"},
    };
    for (const BrokenLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scratch folder per case removes the copy broken in the case before.
        ScratchDir scratch;
        std::string error;
        for (const char* stage : {"BloomShader.vs", "BloomShader.fs"})
            ASSERT_TRUE(spliceStageFile(kSourceFolder, stage, stage, error)) << error;
        // brokenFile is the copy's own name, so the edit goes into the spliced text. There, the
        // anchor of the second case lies inside the spliced-in shared code.
        std::string text = fileText(c.brokenFile);
        const int line = insertBefore(text, c.anchor, "    float broken = undeclaredName;");
        writeFile(c.brokenFile, text);

        const std::string out =
            captureStdout([] { buildShader("BloomShader.vs", "BloomShader.fs"); });
        EXPECT_EQ(out.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u) << out;
        // The location names the copy itself, with the line counted in the copy, since its text no
        // longer matches the sources it was made from.
        const std::string place = std::string(c.brokenFile) + ":" + std::to_string(line) + ":";
        EXPECT_NE(out.find("\n" + place), std::string::npos) << "no " << place << " in\n" << out;
    }
}

// How the target path stands before a refresh: absent, a regular file of some kind, a symbolic
// link or a named pipe.
enum class Standing {
    Nothing,
    OlderCopy,
    CurrentCopy,
    EditedCopy,
    OtherText,
    LinkToCopy,
    DanglingLink,
    Pipe
};

// One starting state of the target and what refreshStageCopy must return and leave behind for it.
struct RefreshCase {
    const char* name;
    Standing standing;
    CopyRefresh outcome;
    bool madeAnew;  // the target holds the copy as the source files make it now
};

TEST(GlslSplice, F5MakesACopyAgainOnlyWhileItIsAsItWasMade) {
    const RefreshCase cases[] = {
        {"no copy yet", Standing::Nothing, CopyRefresh::Made, true},
        {"a copy made from an older source", Standing::OlderCopy, CopyRefresh::Made, true},
        {"a copy as the source makes it", Standing::CurrentCopy, CopyRefresh::Current, true},
        {"a copy edited in the runtime folder", Standing::EditedCopy, CopyRefresh::KeptEdited,
         false},
        {"a file of the user's own", Standing::OtherText, CopyRefresh::KeptEdited, false},
        {"a link to a copy as made", Standing::LinkToCopy, CopyRefresh::KeptLink, false},
        {"a link to nothing", Standing::DanglingLink, CopyRefresh::KeptLink, false},
        {"a named pipe", Standing::Pipe, CopyRefresh::Failed, false},
    };
    const std::string stage = "BloomShader.fs";
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        fs::copy(kSourceFolder, "shaders", fs::copy_options::recursive);
        std::string older;
        std::string current;
        std::string error;
        // current is what the refresh should write now. older is made from a one-line stage, so it
        // counts as a copy as made yet differs from current.
        ASSERT_TRUE(splicedStage("shaders", stage, current, error)) << error;
        writeFile("older/" + stage, "#version 330 core\nvoid main() {}\n");
        ASSERT_TRUE(splicedStage("older", stage, older, error)) << error;
        std::string before;
        switch (c.standing) {
            case Standing::Nothing: break;
            case Standing::OlderCopy: before = older; break;
            case Standing::CurrentCopy: before = current; break;
            // Text appended to a copy as made turns it into an edited copy, which must be kept.
            case Standing::EditedCopy: before = older + "// mine\n"; break;
            case Standing::OtherText: before = "#version 330 core\nvoid main() {}\n"; break;
            // The link points at a file holding a copy as made, so only its being a link decides
            // that it is kept.
            case Standing::LinkToCopy:
                writeFile("elsewhere.fs", older);
                fs::create_symlink("elsewhere.fs", stage);
                break;
            // The link's target does not exist, and a refresh must not create it by writing
            // through the link.
            case Standing::DanglingLink: fs::create_symlink("elsewhere.fs", stage); break;
            // Opening a named pipe for reading waits for a writer, so a refresh that read it would
            // hang here instead of returning Failed.
            case Standing::Pipe: ASSERT_EQ(mkfifo(stage.c_str(), 0600), 0); break;
        }
        // Only states with text are written. Links, the pipe and the empty state leave before
        // empty, which also skips the unchanged-content check below.
        if (!before.empty()) writeFile(stage, before);

        EXPECT_EQ(refreshStageCopy("shaders", stage, stage, error), c.outcome) << error;
        // Made and Current both end with the current copy in place, whether it was written now or
        // was already there.
        if (c.madeAnew) {
            EXPECT_EQ(fileText(stage), current);
        }
        if (!before.empty() && !c.madeAnew) {
            EXPECT_EQ(fileText(stage), before) << "a copy that is the user's was changed";
        }
        if (c.standing == Standing::LinkToCopy) {
            EXPECT_TRUE(fs::is_symlink(stage));
            EXPECT_EQ(fileText("elsewhere.fs"), older) << "written through the link";
        }
        if (c.standing == Standing::DanglingLink) {
            EXPECT_TRUE(fs::is_symlink(stage));
            EXPECT_FALSE(fs::exists("elsewhere.fs")) << "written through the link";
        }
        if (c.standing == Standing::Pipe) {
            EXPECT_TRUE(fs::is_fifo(stage));
        }
        // Whatever the outcome, no file ending in .tmp may remain in the working folder.
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file left behind";
    }
}

TEST(GlslSplice, ANamedPipeInTheSourceTreeIsNotRead) {
    // Each pair gives a source path to replace with a named pipe and a piece the error must
    // contain. A pipe as the stage file cannot be read; a pipe as a shared file is reported as a
    // missing shared file.
    const std::pair<const char*, const char*> pipes[] = {
        {"shaders/BloomShader.fs", "shaders/BloomShader.fs: cannot be read"},
        {"shaders/common/srgb.glsl", "no shared GLSL file common/srgb.glsl"},
    };
    for (const auto& [pipe, reason] : pipes) {
        SCOPED_TRACE(pipe);
        ScratchDir scratch;
        fs::copy(kSourceFolder, "shaders", fs::copy_options::recursive);
        // The regular file is removed first because mkfifo fails on a path that exists.
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe, 0600), 0);
        std::string error;
        EXPECT_EQ(refreshStageCopy("shaders", "BloomShader.fs", "BloomShader.fs", error),
                  CopyRefresh::Failed);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // A failed refresh writes no copy at all.
        EXPECT_FALSE(fs::exists("BloomShader.fs"));
    }
}

}  // namespace
