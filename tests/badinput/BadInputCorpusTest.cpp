// The real demo over a corpus of broken inputs: each case is a scratch copy of the runtime folder
// with one thing broken, and the whole program (start-up, a few frames, Escape, shutdown) runs
// over it in a child process. Each must end with status 0, within a time limit, having printed
// exactly the failure messages that input calls for and nothing else.
//
// NOTE: this suite has its own main and no shared GL window: the parent must not hold an X
// connection or a GL context when it forks, or the child would share them.
#include "Controls.h"
#include "Demo.h"
#include "Fixtures.h"
#include "ForgedFiles.h"
#include "Options.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Escape is held from this frame on, so this many frames are drawn before the demo ends.
constexpr int kEscapeFrame = 3;
// A child that returned 0 without drawing its frames exits with this instead.
constexpr int kTooFewFrames = 99;
// Start-up on the real assets takes seconds under llvmpipe, far more with sanitizers.
constexpr auto kRunLimit = std::chrono::seconds(300);
// The demo peaks near 380 MB on its own assets (more with sanitizers); a broken input
// must not make it take much more.
constexpr long kPeakLimitMegabytes = 1000;

const char* kRule = "\n -- --------------------------------------------------- -- \n";

// ---- What one case expects on standard output --------------------------------------------

// Our own text is compared exactly; driver info logs and Assimp's error text are not ours, so
// only the fixed parts around them are.
enum class MessageKind { Exact, AssimpLine, CompileBlock, LinkBlock };

struct Message {
    MessageKind kind;
    std::string text;  // the exact text, or the stage label of a compile block
};

Message exact(const std::string& text) { return {MessageKind::Exact, text}; }
Message textureFailed(const std::string& path) {
    return exact("Texture failed to load at path: " + path + "\n");
}
Message shaderNotRead() { return exact("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n"); }
Message assimpError() { return {MessageKind::AssimpLine, ""}; }
Message compileBlock(const std::string& label) { return {MessageKind::CompileBlock, label}; }
Message linkBlock() { return {MessageKind::LinkBlock, "PROGRAM"}; }

// Matches the messages in order against the whole output; returns why it does not match, or "".
std::string mismatch(const std::string& output, const std::vector<Message>& expected) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Message& message = expected[i];
        const std::string where = "message " + std::to_string(i + 1) + ": ";
        std::string prefix;
        std::string ending;
        switch (message.kind) {
            case MessageKind::Exact: prefix = message.text; break;
            case MessageKind::AssimpLine: prefix = "ERROR::ASSIMP:: "; ending = "\n"; break;
            case MessageKind::CompileBlock:
                prefix = "ERROR::SHADER_COMPILATION_ERROR of type: " + message.text + "\n";
                ending = kRule;
                break;
            case MessageKind::LinkBlock:
                prefix = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n";
                ending = kRule;
                break;
        }
        if (output.compare(at, prefix.size(), prefix) != 0) {
            return where + "expected it to start with [" + prefix + "] at offset " +
                   std::to_string(at);
        }
        at += prefix.size();
        if (ending.empty()) continue;
        const std::size_t end = output.find(ending, at);
        if (end == std::string::npos) return where + "no end of the message";
        const std::string body = output.substr(at, end - at);
        if (message.kind == MessageKind::AssimpLine && body.empty()) {
            return where + "Assimp's error text is empty";
        }
        if (body.find("ERROR::") != std::string::npos) {
            return where + "runs into the next message";
        }
        at = end + ending.size();
    }
    if (at != output.size()) return "unexpected output after the expected messages";
    return "";
}

// ---- The untouched originals ----------------------------------------------------------------

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The runtime folder the suite was started in: the untouched originals.
fs::path& runDir() {
    static fs::path dir;
    return dir;
}

std::string original(const std::string& path) { return readFile(runDir() / path); }

// ---- The corpus ----------------------------------------------------------------------------

enum class ChangeKind { Remove, Write, MakeDirectory, MakeFifo };

// The new bytes are made when the case runs, since most derive from the originals.
using Bytes = std::function<std::string()>;

struct Change {
    ChangeKind kind;
    std::string path;  // relative to the runtime folder
    Bytes bytes;
};

Change removed(const std::string& path) { return {ChangeKind::Remove, path, nullptr}; }
Change written(const std::string& path, const Bytes& bytes) {
    return {ChangeKind::Write, path, bytes};
}
Change written(const std::string& path, const std::string& bytes) {
    return written(path, [bytes] { return bytes; });
}
Change directoryAt(const std::string& path) {
    return {ChangeKind::MakeDirectory, path, nullptr};
}
// A named pipe that nobody writes to: opening it for reading would wait for ever.
Change fifoAt(const std::string& path) { return {ChangeKind::MakeFifo, path, nullptr}; }

Bytes png(int width, int height, int channels) {
    return [=] { return encodePng(width, height, channels); };
}
Bytes truncatedPng() { return [] { return firstPart(encodePng(64, 64, 3), 0.5); }; }
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    return [=] { return pngWithHeaderSize(width, height); };
}
Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
    return [=] { return jpegWithHeaderSize(width, height); };
}

struct BadInput {
    std::string name;
    std::vector<Change> changes;
    std::vector<Message> expected;
};

const std::string kTableObj = sceneObject("table").file;
const std::string kTableMtl = kTableObj.substr(0, kTableObj.rfind('.')) + ".mtl";
const std::string kChairObj = sceneObject("chair1").file;
const std::string kCubeObj = sceneObject("lightCube").file;
const std::string kSkyTop = "resources/skybox/top.jpg";

// What the import prints for a table model that is not a regular file.
Message tableObjUnopened() {
    return exact("ERROR::ASSIMP:: Unable to open file \"" + kTableObj + "\".\n");
}

// The table's material with its diffuse map renamed to a file the case provides (or not).
Change tableDiffuseNamed(const std::string& image) {
    return written(kTableMtl, [image] {
        std::string mtl = original(kTableMtl);
        const std::string line = "map_Kd walnut_diffuse.png";
        mtl.replace(mtl.find(line), line.size(), "map_Kd " + image);
        return mtl;
    });
}

// The table's diffuse map replaced by the given bytes under a name of its own.
std::vector<Change> tableDiffuseIs(const std::string& image, const Bytes& bytes) {
    return {tableDiffuseNamed(image), written("resources/diningTable/" + image, bytes)};
}
std::vector<Change> tableDiffuseIs(const std::string& image, const std::string& bytes) {
    return {tableDiffuseNamed(image), written("resources/diningTable/" + image, bytes)};
}

// A file's original bytes, cut to the given share.
Bytes firstPartOf(const std::string& path, double share) {
    return [path, share] { return firstPart(original(path), share); };
}

// The cube with one more face line appended.
Change cubeWithFace(const std::string& face) {
    return written(kCubeObj, [face] { return original(kCubeObj) + face + "\n"; });
}

// The material up to the middle of the diffuse map's file name.
std::string tableMtlCutInMapName() {
    const std::string mtl = original(kTableMtl);
    return mtl.substr(0, mtl.find("walnut_diffuse.png") + std::string("walnut_dif").size());
}

// An OBJ cut in the middle of a face line: the last face keeps one and a half corners.
std::string tableObjCutInFace() {
    const std::string obj = original(kTableObj);
    const std::size_t face = obj.find("\nf ", obj.size() / 2);
    const std::size_t corner = obj.find(' ', face + 3);
    return obj.substr(0, corner + 3);
}

const char* kNoUniformsVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
void main() { gl_Position = vec4(aPos * 0.001, 1.0); }
)";
const char* kNoUniformsFragment = R"(#version 330 core
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;
void main() { FragColor = vec4(0.5); BrightColor = vec4(0.0); }
)";
// Every program replaced by one that links and declares none of the uniforms the passes send.
std::vector<Change> programsWithoutUniforms() {
    std::vector<Change> changes;
    for (const ProgramFiles& program : kProgramFiles) {
        const std::string stem = program.stem;
        changes.push_back(written(stem + ".vs", kNoUniformsVertex));
        changes.push_back(written(stem + ".fs", kNoUniformsFragment));
        if (program.geometryStage) changes.push_back(written(stem + ".gs", kPassThroughGeometry));
    }
    return changes;
}

// A vertex stage without main(): it compiles, as one of several objects of a stage may, and the
// link fails.
const char* kVertexWithoutMain = R"(#version 330 core
layout (location = 0) in vec3 aPos;
vec4 placed() { return vec4(aPos, 1.0); }
)";

std::vector<BadInput> corpus() {
    return {
        // Model files.
        {"ObjMissing", {removed(kTableObj)}, {assimpError()}},
        {"ObjMissingForBothChairs", {removed(kChairObj)}, {assimpError(), assimpError()}},
        {"ObjEmpty", {written(kTableObj, "")}, {assimpError()}},
        {"ObjIsADirectory", {directoryAt(kTableObj)}, {tableObjUnopened()}},
        {"ObjIsAFifo", {fifoAt(kTableObj)}, {tableObjUnopened()}},
        {"ObjTruncatedInHalf", {written(kTableObj, firstPartOf(kTableObj, 0.5))}, {}},
        {"ObjTruncatedInFaceLine", {written(kTableObj, tableObjCutInFace)}, {}},
        // Assimp takes these for OBJ files with nothing drawable in them.
        {"ObjGarbage", {written(kTableObj, garbage(4096, 1))}, {}},
        {"ObjVerticesWithoutFaces", {written(kTableObj, "v 0 0 0\nv 1 0 0\nv 0 1 0\n")}, {}},
        {"ObjFaceIndexPastVertices", {cubeWithFace("f 1 2 100000")}, {assimpError()}},
        {"ObjNegativeIndexBeforeFirst", {cubeWithFace("f -100000 1 2")}, {assimpError()}},
        {"ObjZeroIndex", {cubeWithFace("f 0 1 2")}, {assimpError()}},
        {"ObjUndefinedMaterial",
         {written(kTableObj, [] { return "usemtl nosuch\n" + original(kTableObj); })}, {}},
        // Material files.
        {"MtlMissing", {removed(kTableMtl)}, {}},
        {"MtlIsAFifo", {fifoAt(kTableMtl)}, {}},
        {"MtlEmpty", {written(kTableMtl, "")}, {}},
        {"MtlTruncatedInMapName", {written(kTableMtl, tableMtlCutInMapName)},
         {textureFailed("walnut_dif")}},
        {"MtlGarbage", {written(kTableMtl, garbage(2048, 2))}, {}},
        // Material images.
        {"ImageMissing", {tableDiffuseNamed("absent.png")}, {textureFailed("absent.png")}},
        {"ImageEmpty", tableDiffuseIs("empty.png", ""), {textureFailed("empty.png")}},
        {"ImageTruncatedPng", tableDiffuseIs("cut.png", truncatedPng()),
         {textureFailed("cut.png")}},
        {"ImageCorruptPng", tableDiffuseIs("noise.png", corruptPng),
         {textureFailed("noise.png")}},
        {"ImageGarbage", tableDiffuseIs("garbage.png", garbage(3000, 3)),
         {textureFailed("garbage.png")}},
        {"ImagePngClaimingHugeSize", tableDiffuseIs("huge.png", pngClaiming(100000, 100000)),
         {textureFailed("huge.png")}},
        {"ImagePngClaimingLargestSize",
         tableDiffuseIs("largest.png", pngClaiming(0x7FFFFFFFu, 0x7FFFFFFFu)),
         {textureFailed("largest.png")}},
        {"ImagePngClaimingTextureLimit", tableDiffuseIs("wide.png", pngClaiming(16384, 16384)),
         {textureFailed("wide.png")}},
        {"ImageJpegClaimingHugeSize", tableDiffuseIs("huge.jpg", jpegClaiming(60000, 60000)),
         {textureFailed("huge.jpg")}},
        {"ImageJpegClaimingLargeSize", tableDiffuseIs("large.jpg", jpegClaiming(16000, 16000)),
         {textureFailed("large.jpg")}},
        {"ImagePngWithTwoChannels", tableDiffuseIs("grey.png", png(33, 17, 2)), {}},
        {"ImageIsADirectory", {tableDiffuseNamed("folder.png"),
                               directoryAt("resources/diningTable/folder.png")},
         {textureFailed("folder.png")}},
        {"ImageIsAFifo", {tableDiffuseNamed("pipe.png"), fifoAt("resources/diningTable/pipe.png")},
         {textureFailed("pipe.png")}},
        {"ImagePngDecompressionBomb", tableDiffuseIs("bomb.png", decompressionBombPng),
         {textureFailed("bomb.png")}},
        {"ImagePngWiderThan4096", tableDiffuseIs("wide4097.png", png(4097, 1, 3)), {}},
        {"ImagePngClaiming4097Square", tableDiffuseIs("square.png", pngClaiming(4097, 4097)),
         {textureFailed("square.png")}},
        {"ImageSharedByThreeModelsFailsOncePerModel",
         {written("resources/diningTable/walnut_diffuse.png", "")},
         {textureFailed("walnut_diffuse.png"), textureFailed("walnut_diffuse.png"),
          textureFailed("walnut_diffuse.png")}},
        // Sky faces: no message, the sky is just incomplete.
        {"SkyFaceMissing", {removed(kSkyTop)}, {}},
        {"SkyFaceCorrupt", {written(kSkyTop, garbage(5000, 4))}, {}},
        {"SkyFaceEmpty", {written(kSkyTop, "")}, {}},
        {"SkyFaceTruncated", {written(kSkyTop, firstPartOf(kSkyTop, 0.3))}, {}},
        {"SkyFaceClaimingHugeSize", {written(kSkyTop, jpegClaiming(60000, 60000))}, {}},
        {"SkyFaceClaimingLargeSize", {written(kSkyTop, jpegClaiming(16000, 16000))}, {}},
        {"SkyFaceWithTwoChannels", {written(kSkyTop, png(30, 30, 2))}, {}},
        {"SkyFaceIsADirectory", {directoryAt(kSkyTop)}, {}},
        {"SkyFaceIsAFifo", {fifoAt(kSkyTop)}, {}},
        {"SkyFaceDecompressionBomb", {written(kSkyTop, decompressionBombPng)}, {}},
        {"SkyFacesAllMissing",
         {removed("resources/skybox/right.jpg"), removed("resources/skybox/left.jpg"),
          removed("resources/skybox/top.jpg"), removed("resources/skybox/bottom.jpg"),
          removed("resources/skybox/back.jpg"), removed("resources/skybox/front.jpg")},
         {}},
        // Shader stages.
        {"ShaderVertexMissing", {removed("LightingDepthNormalShader.vs")},
         {shaderNotRead(), compileBlock("VERTEX"), linkBlock()}},
        {"ShaderFragmentMissing", {removed("BlurShader.fs")},
         {shaderNotRead(), compileBlock("FRAGMENT"), linkBlock()}},
        {"ShaderGeometryMissing", {removed("PointLightShader.gs")},
         {shaderNotRead(), compileBlock("GEOMETRY"), linkBlock()}},
        {"ShaderStageIsADirectory", {directoryAt("BloomShader.vs")},
         {shaderNotRead(), compileBlock("VERTEX"), linkBlock()}},
        {"ShaderStageIsAFifo", {fifoAt("PointLightShader.gs")},
         {shaderNotRead(), compileBlock("GEOMETRY"), linkBlock()}},
        {"ShaderStageEmpty", {written("SkyboxShader.vs", "")},
         {compileBlock("VERTEX"), linkBlock()}},
        {"ShaderStageBinary", {written("BloomShader.fs", garbage(1500, 5))},
         {compileBlock("FRAGMENT"), linkBlock()}},
        {"ShaderStageNotCompiling",
         {written("RefractionShader.fs",
                  [] { return original("RefractionShader.fs") + "\nvoid broken( {\n"; })},
         {compileBlock("FRAGMENT"), linkBlock()}},
        {"ShaderStagesNotLinking", {written("LightModelShader.vs", kVertexWithoutMain)},
         {linkBlock()}},
        {"ShadersDeclaringNoUniforms", programsWithoutUniforms(), {}},
    };
}

// ---- Running the demo over a case ----------------------------------------------------------

void apply(const Change& change) {
    fs::remove(change.path);
    switch (change.kind) {
        case ChangeKind::Remove: break;
        case ChangeKind::Write: writeFile(change.path, change.bytes()); break;
        case ChangeKind::MakeDirectory: fs::create_directories(change.path); break;
        case ChangeKind::MakeFifo: ASSERT_EQ(mkfifo(change.path.c_str(), 0600), 0); break;
    }
}

int escapeQueries = 0;

// The keyboard of the child: nothing held until Escape, from frame kEscapeFrame on.
int escapeAfterFrames(GLFWwindow*, int key) {
    if (key != GLFW_KEY_ESCAPE) return GLFW_RELEASE;
    return ++escapeQueries >= kEscapeFrame ? GLFW_PRESS : GLFW_RELEASE;
}

struct DemoRun {
    std::string output;
    int waitStatus = 0;
    bool timedOut = false;
    long peakKilobytes = 0;
};

// Runs the whole demo in a child process in the working directory, reading its standard output.
DemoRun runDemoInChild() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {"pipe failed", 0, false};
    std::cout.flush();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        keyState = escapeAfterFrames;
        const int status = runDemo(DemoOptions{});
        std::cout.flush();
        _exit(status == 0 && escapeQueries < kEscapeFrame ? kTooFewFrames : status);
    }
    close(pipeEnds[1]);

    DemoRun run;
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    char buffer[4096];
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, 1000) <= 0) continue;
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    rusage usage{};
    wait4(child, &run.waitStatus, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// No corpus case touches the window library, so a child that could not even start it met a
// display that refused the connection for a moment (a server regenerating after its last client
// left); such a run says nothing about the input and is tried again.
DemoRun runDemoReachingTheDisplay() {
    DemoRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = runDemoInChild();
        if (run.output.rfind("Failed to initialize GLFW\n", 0) != 0) break;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return run;
}

std::string describeEnd(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return "killed by signal " + std::to_string(WTERMSIG(waitStatus));
    if (WIFEXITED(waitStatus)) {
        const int status = WEXITSTATUS(waitStatus);
        if (status == kTooFewFrames) return "returned 0 before drawing its frames";
        return "exit status " + std::to_string(status);
    }
    return "ended oddly";
}

// Test listings show a case by its name rather than its bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class BadInputCorpus : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputCorpus, PrintsExactlyItsFailuresKeepsDrawingAndExitsZero) {
    const BadInput& input = GetParam();
    ScratchDir scratch;
    linkRuntimeFolder(runDir().string());
    for (const Change& change : input.changes) apply(change);

    const DemoRun run = runDemoReachingTheDisplay();

    ASSERT_FALSE(run.timedOut) << "the demo did not end; output so far:\n" << run.output;
    EXPECT_TRUE(WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 0)
        << describeEnd(run.waitStatus) << "; output:\n" << run.output;
    const std::string why = mismatch(run.output, input.expected);
    EXPECT_EQ(why, "") << "output:\n" << run.output;
    EXPECT_LE(run.peakKilobytes / 1024, kPeakLimitMegabytes) << "peak resident memory, MB";
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadInputCorpus, ::testing::ValuesIn(corpus()),
                         [](const ::testing::TestParamInfo<BadInput>& test) {
                             return test.param.name;
                         });

// The matcher itself, so that a lax matcher cannot let the corpus pass.
TEST(BadInputMatcher, AcceptsExactlyTheExpectedMessagesInOrder) {
    const std::string compile =
        std::string("ERROR::SHADER_COMPILATION_ERROR of type: VERTEX\n0:1(1): error: x") + kRule;
    const std::string link =
        std::string("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\nerror: y") + kRule;
    const std::string read = "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n";
    const std::vector<Message> shaderMissing = {shaderNotRead(), compileBlock("VERTEX"),
                                                linkBlock()};
    struct Case {
        std::string output;
        std::vector<Message> expected;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"", {}, true},
        {"\n", {}, false},
        {read + compile + link, shaderMissing, true},
        {compile + read + link, shaderMissing, false},
        {read + compile, shaderMissing, false},
        {read + compile + link + "FPS: 3\n", shaderMissing, false},
        {read + compile + link, {shaderNotRead(), compileBlock("FRAGMENT"), linkBlock()}, false},
        {"ERROR::ASSIMP:: Unable to open file\n", {assimpError()}, true},
        {"ERROR::ASSIMP:: \n", {assimpError()}, false},
        {"ERROR::ASSIMP:: a\nERROR::ASSIMP:: b\n", {assimpError()}, false},
        {"Texture failed to load at path: a.png\n", {textureFailed("a.png")}, true},
        {"Texture failed to load at path: a.png", {textureFailed("a.png")}, false},
        {"Texture failed to load at path: b.png\n", {textureFailed("a.png")}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mismatch(c.output, c.expected).empty(), c.matches) << c.output;
    }
}

}  // namespace

int main(int argc, char** argv) {
    runDir() = fs::current_path();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
