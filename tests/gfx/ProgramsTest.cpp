// Every program of the demo's list compiles and links on a 3.3 core context without a word on
// the console. (That each receives the inputs its pass sends, FrameUniformsTest checks in a real
// frame.)
#include "Fixtures.h"
#include "GlFixtures.h"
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
INSTANTIATE_TEST_SUITE_P(OnFirstUse, Program, ::testing::Values(kAntialiasProgramFiles),
                         [](const auto& test) { return std::string(test.param.stem); });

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
