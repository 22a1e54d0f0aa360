// The sky, mirror, glass and light-cube programs build on a 3.3 core context without a message.
#include "GlTestEnvironment.h"
#include "Fixtures.h"
#include "Shader.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// One program per case, named by the stem that its .vs and .fs files share.
struct ProgramCase {
    const char* stem;
};

class ProbeProgramBuild : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProbeProgramBuild, CompilesAndLinksSilently) {
    const std::string stem = GetParam().stem;
    Shader shader;
    const std::string output =
        captureStdout([&] { shader = buildShader(stem + ".vs", stem + ".fs", ""); });
    EXPECT_EQ(output, "");
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

// The stem becomes the test's name, for example Programs/ProbeProgramBuild.SkyboxShader.
INSTANTIATE_TEST_SUITE_P(Programs, ProbeProgramBuild,
                         ::testing::Values(ProgramCase{"SkyboxShader"},
                                           ProgramCase{"ReflectionShader"},
                                           ProgramCase{"RefractionShader"},
                                           ProgramCase{"LightModelShader"}),
                         [](const auto& info) { return std::string(info.param.stem); });

}  // namespace
