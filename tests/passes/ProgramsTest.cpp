// Every program of the demo's list compiles and links on a 3.3 core context without a word on
// the console, and declares the inputs its pass sends (a missing one would be dropped silently).
#include "Fixtures.h"
#include "GlFixtures.h"
#include "Programs.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Names a program by its stem in test output.
void PrintTo(const ProgramFiles& files, std::ostream* out) { *out << files.stem; }

namespace {

// The uniforms each pass sends; a program missing here is only checked to build.
const std::map<std::string, std::vector<const char*>> kPassInputs = {
    {"LightingDepthNormalShader",
     {"model", "view", "projection", "lightPos", "viewPos", "lightColor", "farPlane", "depthMap",
      "useNormalMapping", "texture_diffuse", "texture_normal"}},
    {"PointLightShader",
     {"model", "shadowMatrices[0]", "shadowMatrices[5]", "farPlane", "lightPos"}},
    {"SkyboxShader", {"view", "projection", "skybox"}},
    {"ReflectionShader", {"model", "view", "projection", "cameraPos", "cubemap"}},
    {"RefractionShader", {"model", "view", "projection", "cameraPos", "ratio", "cubemap"}},
    {"LightModelShader", {"model", "view", "projection", "lightColor"}},
    {"BlurShader", {"image", "horizontal", "tapDistance", "lead"}},
    {"BloomShader", {"scene", "bloomBlur", "bloom", "exposure", "blurShift"}},
};

class Program : public ::testing::TestWithParam<ProgramFiles> {};

TEST_P(Program, BuildsSilentlyAndDeclaresItsPassInputs) {
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildProgram(GetParam()); });
    EXPECT_EQ(out, "");
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    const auto inputs = kPassInputs.find(GetParam().stem);
    if (inputs == kPassInputs.end()) return;
    for (const char* name : inputs->second) {
        EXPECT_GE(glGetUniformLocation(shader.id, name), 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, Program, ::testing::ValuesIn(kProgramFiles),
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
