// Every program of the demo's list compiles and links on a 3.3 core context without a word on
// the console. (That each receives the inputs its pass sends, FrameUniformsTest checks in a real
// frame.)
#include "Fixtures.h"
#include "GlFixtures.h"
#include "GlTestEnvironment.h"
#include "Programs.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Names a program by its stem in test output.
void PrintTo(const ProgramFiles& files, std::ostream* out) { *out << files.stem; }

namespace {

class Program : public ::testing::TestWithParam<ProgramFiles> {};

TEST_P(Program, BuildsSilently) {
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildProgram(GetParam()); });
    EXPECT_EQ(out, "");
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

INSTANTIATE_TEST_SUITE_P(Demo, Program, ::testing::ValuesIn(kProgramFiles),
                         [](const auto& test) { return std::string(test.param.stem); });
INSTANTIATE_TEST_SUITE_P(OnFirstUse, Program,
                         ::testing::Values(kAntialiasProgramFiles, kSpecularAntialiasProgramFiles),
                         [](const auto& test) {
                             const ProgramFiles& files = test.param;
                             return std::string(files.stem) +
                                    (files.define ? std::string("_") + files.define : "");
                         });

// Specular anti-aliasing is the lit program's second form: the first, built at start-up, holds no
// trace of it (no switch that a frame would have to send and the shader to test), the second reads
// the same inputs and draws differently.
TEST(Programs, SpecularAntialiasingIsASecondFormOfTheLitProgram) {
    ASSERT_NE(testWindow(), nullptr);
    Programs programs;
    captureStdout([&] { programs.LightingDepthNormalShader = buildProgram(kProgramFiles[0]); });
    ASSERT_EQ(kProgramFiles[0].slot, &Programs::LightingDepthNormalShader);
    EXPECT_EQ(glGetUniformLocation(programs.LightingDepthNormalShader.id, "specularAA"), -1);
    EXPECT_EQ(programs.SpecularAntialiasShader.id, 0u);
    EXPECT_EQ(litProgram(programs, false).id, programs.LightingDepthNormalShader.id);
    EXPECT_EQ(programs.SpecularAntialiasShader.id, 0u) << "built although the setting is off";
    std::string out;
    Shader lit;
    out = captureStdout([&] { lit = litProgram(programs, true); });
    EXPECT_EQ(out, "");
    EXPECT_NE(lit.id, 0u);
    EXPECT_EQ(lit.id, programs.SpecularAntialiasShader.id);
    EXPECT_NE(lit.id, programs.LightingDepthNormalShader.id);
    GLint unit = -1;
    glGetUniformiv(lit.id, glGetUniformLocation(lit.id, "texture_normal"), &unit);
    EXPECT_EQ(unit, kFirstMaterialUnit + 2);
}

// A stage of a second form reports a compile error at its line in the file.
TEST(Programs, ASecondFormReportsErrorsAtTheFilesLines) {
    ASSERT_NE(testWindow(), nullptr);
    ScratchDir scratch;
    writeFile("Broken.vs", "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n");
    writeFile("Broken.fs", "#version 330 core\nout vec4 color;\n\nvoid main() { color = nope; }\n");
    const std::string out =
        captureStdout([] { buildShaderForm("SOME_FORM", "Broken.vs", "Broken.fs"); });
    EXPECT_NE(out.find("0:4("), std::string::npos) << out;
}

TEST(Programs, LitShaderReadsTheDepthCubeMapThroughAShadowSampler) {
    const Shader shader = buildQuiet("LightingDepthNormalShader");
    GLint count = 0;
    glGetProgramiv(shader.id, GL_ACTIVE_UNIFORMS, &count);
    GLenum depthMapType = GL_NONE;
    for (GLint i = 0; i < count; ++i) {
        char name[64];
        GLint size = 0;
        GLenum type = GL_NONE;
        glGetActiveUniform(shader.id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type,
                           name);
        if (std::string(name) == "depthMap") depthMapType = type;
    }
    EXPECT_EQ(depthMapType, static_cast<GLenum>(GL_SAMPLER_CUBE_SHADOW));
}

}  // namespace
