// F5 in a scratch runtime folder: a composite changed to a constant colour shows in the next
// frame, with every program rebuilt and its fixed sampler units set again; a broken stage prints
// the loader's messages and its program keeps drawing with the version before; the summary names
// the programs that kept theirs. A runtime copy edited by hand, or a link, is kept as it is.
#include "Controls.h"
#include "Fixtures.h"
#include "InsideFixtures.h"
#include "OnScreenNote.h"
#include "ProgramReload.h"
#include "Programs.h"
#include "RenderSettings.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// 51, 102, 204 of 255: exact in eight bits.
const char* kConstantComposite = R"(#version 330 core
layout (location = 0) out vec4 FragColor;
void main() { FragColor = vec4(0.2, 0.4, 0.8, 1.0); }
)";

GLint samplerUnit(const Shader& shader, const char* name) {
    GLint unit = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, name), &unit);
    return unit;
}

// Copies the runtime folder's stage files into the scratch folder, now the working folder, with a
// composite of one constant colour. Without the record of the source folder, F5 reads the copies
// edited there.
void copyStageFiles(const ScratchDir& scratch) {
    for (const auto& entry : fs::directory_iterator(scratch.previous))
        if (entry.is_regular_file() && entry.path().extension() != "" &&
            entry.path().filename() != kShaderSourceRecord)
            fs::copy_file(entry.path(), entry.path().filename());
    writeFile("BloomShader.fs", kConstantComposite);
}

// Copies the runtime folder's files into the scratch folder, now the working folder, beside a copy
// of the source tree's stage files in source/, which the record of the source folder names.
void copyRuntimeAndSourceFiles(const fs::path& runFolder) {
    for (const auto& entry : fs::directory_iterator(runFolder))
        if (entry.is_regular_file() && entry.path().extension() != "")
            fs::copy_file(entry.path(), entry.path().filename());
    fs::copy(VANTORRICK_TESTS_DIR "/../shaders", "source", fs::copy_options::recursive);
    writeFile(kShaderSourceRecord, (fs::current_path() / "source").string() + "\n");
}

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool everyPixelIs(const FrameImage& image, unsigned char r, unsigned char g, unsigned char b) {
    for (size_t i = 0; i < image.rgb.size(); i += 3)
        if (image.rgb[i] != r || image.rgb[i + 1] != g || image.rgb[i + 2] != b) return false;
    return true;
}

class Reload : public ::testing::Test {
protected:
    void SetUp() override { keyState = scriptedKeyState; }
    void TearDown() override { keysDown.clear(); }

    // F5 down in one frame's poll, then up in the next; returns what the press printed.
    std::string pressF5(Instruments& instruments, Demo& demo) {
        keysDown = {GLFW_KEY_F5};
        const std::string out = captureStdout([&] { readInstrumentKeys(instruments, demo); });
        keysDown.clear();
        readInstrumentKeys(instruments, demo);
        // The window's note of the reload would cover part of the next frame read back.
        onScreenNote = OnScreenNote{};
        return out;
    }
};

}  // namespace

TEST_F(Reload, ANewCompositeShowsNextFrameAndABrokenOneKeepsTheOld) {
    LoadedDemo loaded;
    Demo& demo = loaded.demo;
    ScratchDir scratch;
    copyStageFiles(scratch);

    Instruments instruments = startInstruments();
    const Programs before = demo.programs;
    EXPECT_EQ(pressF5(instruments, demo), "Shaders reloaded\n");
    for (const ProgramFiles& files : kProgramFiles)
        EXPECT_NE((demo.programs.*files.slot).id, (before.*files.slot).id) << files.stem;
    for (const FixedSampler& fixed : kFixedSamplers) {
        const Shader& program = demo.programs.*fixed.program;
        // A sampler the program does not read has no location, and no unit to check.
        if (glGetUniformLocation(program.id, fixed.sampler) < 0) continue;
        EXPECT_EQ(samplerUnit(program, fixed.sampler), fixed.unit) << fixed.sampler;
    }
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));

    writeFile("BloomShader.fs", "#version 330 core\nthis is not GLSL\n");
    const Programs working = demo.programs;
    const std::string out = pressF5(instruments, demo);
    EXPECT_EQ(out.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u) << out;
    EXPECT_NE(out.find("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), std::string::npos);
    const std::string summary = "Shaders reloaded: 1 of " + std::to_string(kProgramCount) +
                                " kept their previous version: BloomShader\n";
    ASSERT_GE(out.size(), summary.size());
    EXPECT_EQ(out.substr(out.size() - summary.size()), summary);
    EXPECT_EQ(demo.programs.BloomShader.id, working.BloomShader.id);
    EXPECT_NE(demo.programs.BlurShader.id, working.BlurShader.id);
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));

    // Two broken programs are named in start-up order, whichever stage broke.
    fs::remove("PointLightShader.gs");
    const std::string twoKept = pressF5(instruments, demo);
    const std::string twoSummary = "Shaders reloaded: 2 of " + std::to_string(kProgramCount) +
                                   " kept their previous version: PointLightShader, BloomShader\n";
    ASSERT_GE(twoKept.size(), twoSummary.size());
    EXPECT_EQ(twoKept.substr(twoKept.size() - twoSummary.size()), twoSummary);
}

// The anti-aliasing program is built neither at start-up nor by F5 before its first use. A first
// use that fails prints the loader's messages once and the frame is drawn as without
// anti-aliasing; an F5 after the file is mended builds it.
TEST_F(Reload, TheAntialiasProgramIsBuiltOnFirstUseAndABrokenOneHasNoEffect) {
    LoadedDemo loaded;
    Demo& demo = loaded.demo;
    ScratchDir scratch;
    copyStageFiles(scratch);
    writeFile("AntialiasShader.fs", "#version 330 core\nthis is not GLSL\n");

    Instruments instruments = startInstruments();
    EXPECT_EQ(demo.programs.AntialiasShader.id, 0u);
    EXPECT_EQ(pressF5(instruments, demo), "Shaders reloaded\n");
    EXPECT_EQ(demo.programs.AntialiasShader.id, 0u);

    renderSettings.antialiasing = true;
    FrameImage frame;
    const std::string firstUse =
        captureStdout([&] { frame = inspectedFrame(loaded, instruments, 3.0); });
    EXPECT_EQ(firstUse.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u)
        << firstUse;
    EXPECT_TRUE(everyPixelIs(frame, 51, 102, 204));
    EXPECT_EQ(captureStdout([&] { inspectedFrame(loaded, instruments, 3.0); }), "");

    fs::copy_file(fs::path(scratch.previous) / "AntialiasShader.fs", "AntialiasShader.fs",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(pressF5(instruments, demo), "Shaders reloaded\n");
    EXPECT_NE(demo.programs.AntialiasShader.id, 0u);
    EXPECT_EQ(samplerUnit(demo.programs.AntialiasShader, "picture"), kAntialiasUnit);
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));
    renderSettings = RenderSettings{};
}

// With the record of the source folder it was built from, F5 first makes the runtime copies
// again from that folder: an edit there shows, and a broken line there is named by its source
// file and line. Once the folder is gone, F5 reads the runtime copies as they are.
TEST_F(Reload, AnEditInTheSourceTreeShowsAtF5) {
    LoadedDemo loaded;
    Demo& demo = loaded.demo;
    const fs::path runFolder = fs::current_path();
    ScratchDir scratch;
    copyRuntimeAndSourceFiles(runFolder);
    writeFile("source/BloomShader.fs", kConstantComposite);

    Instruments instruments = startInstruments();
    EXPECT_EQ(pressF5(instruments, demo), "Shaders reloaded\n");
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));
    std::ifstream copy("BloomShader.fs");
    std::string firstLine;
    std::getline(copy, firstLine);
    EXPECT_EQ(firstLine.rfind("// Made by the build from shaders/BloomShader.fs ", 0), 0u)
        << firstLine;

    writeFile("source/BloomShader.fs",
              "#version 330 core\nout vec4 FragColor;\n\nvoid main() { broken(); }\n");
    const std::string out = pressF5(instruments, demo);
    EXPECT_EQ(out.find("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"), 0u) << out;
    EXPECT_NE(out.find("\nshaders/BloomShader.fs:4:"), std::string::npos) << out;

    fs::remove_all("source");
    writeFile("BloomShader.fs", kConstantComposite);
    EXPECT_EQ(pressF5(instruments, demo), "Shaders reloaded\n");
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));
}

// The same, with copies that are the user's: one edited in the runtime folder is kept and
// compiled as it is, with one line saying so, and a broken line in it is named by the copy and its
// line; a link is never written through; a named pipe in the source tree is not read, and F5
// goes on. The copies still as they were made are made again.
TEST_F(Reload, F5KeepsACopyEditedInTheRuntimeFolder) {
    LoadedDemo loaded;
    Demo& demo = loaded.demo;
    const fs::path runFolder = fs::current_path();
    ScratchDir scratch;
    copyRuntimeAndSourceFiles(runFolder);
    const std::string edited = "// mine\n" + std::string(kConstantComposite);
    writeFile("BloomShader.fs", edited);
    fs::rename("BlurShader.fs", "mine.fs");
    fs::create_symlink("mine.fs", "BlurShader.fs");
    const std::string linked = fileText("mine.fs");
    fs::remove("source/LightModelShader.fs");
    ASSERT_EQ(mkfifo("source/LightModelShader.fs", 0600), 0);
    // Changed in the source tree: made again, since its copy is as the build made it.
    writeFile("source/SkyboxShader.fs", fileText("source/SkyboxShader.fs") + "// changed\n");

    Instruments instruments = startInstruments();
    EXPECT_EQ(pressF5(instruments, demo),
              "Shader not copied from the source tree: shaders/LightModelShader.fs: cannot be "
              "read\n"
              "Shader kept as it is: BlurShader.fs is a symbolic link, so changes to "
              "shaders/BlurShader.fs are not applied\n"
              "Shader kept as it is: BloomShader.fs was edited in the runtime folder, so changes "
              "to shaders/BloomShader.fs are not applied\n"
              "Shaders reloaded\n");
    EXPECT_EQ(fileText("BloomShader.fs"), edited);
    EXPECT_TRUE(fs::is_symlink("BlurShader.fs"));
    EXPECT_EQ(fileText("mine.fs"), linked);
    EXPECT_NE(fileText("SkyboxShader.fs").find("\n// changed\n"), std::string::npos);
    EXPECT_TRUE(everyPixelIs(inspectedFrame(loaded, instruments, 3.0), 51, 102, 204));

    // The copy as the build made it, with a line broken by hand.
    std::string broken = fileText(runFolder / "BloomShader.fs");
    const std::size_t at = broken.find("\n    FragColor") + 1;
    broken.insert(at, "    float broken = undeclaredName;\n");
    const long line = 1 + std::count(broken.begin(), broken.begin() + static_cast<long>(at), '\n');
    writeFile("BloomShader.fs", broken);
    const std::string out = pressF5(instruments, demo);
    const std::string place = "\nBloomShader.fs:" + std::to_string(line) + ":";
    EXPECT_NE(out.find(place), std::string::npos) << "no " << place << " in\n" << out;
    EXPECT_EQ(fileText("BloomShader.fs"), broken);
}
