// The four programs of the shadow, lit and bloom passes compile and link on a 3.3 core context
// without a word on the console, and declare the inputs the passes send.
#include "Fixtures.h"
#include "Shader.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// stem names the .vs, .fs and optional .gs files. Every name in uniforms must be an active uniform
// of the linked program.
struct ProgramCase {
    const char* stem;
    bool geometryStage;
    std::vector<const char*> uniforms;
};

// Checking shadowMatrices[5] requires the array to be active up to its sixth element, not just its
// first.
const ProgramCase kPrograms[] = {
    {"PointLightShader", true, {"model", "shadowMatrices[0]", "shadowMatrices[5]", "farPlane", "lightPos"}},
    {"LightingDepthNormalShader", false,
     {"model", "view", "projection", "lightPos", "viewPos", "lightColor", "farPlane", "depthMap",
      "useNormalMapping", "texture_diffuse", "texture_specular", "texture_normal"}},
    {"BlurShader", false, {"image", "horizontal"}},
    {"BloomShader", false, {"scene", "bloomBlur", "bloom", "exposure"}},
};

TEST(PassPrograms, BuildSilentlyAndDeclareThePassInputs) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.stem);
        const std::string stem = c.stem;
        Shader shader;
        // Any compile or link log printed by buildShader makes out non-empty and fails the test.
        const std::string out = captureStdout([&] {
            shader = buildShader(stem + ".vs", stem + ".fs", c.geometryStage ? stem + ".gs" : "");
        });
        EXPECT_EQ(out, "");
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        for (const char* name : c.uniforms) {
            // Location -1 means the name is not an active uniform, for instance because the
            // compiler removed it as unused.
            EXPECT_GE(glGetUniformLocation(shader.id, name), 0) << name;
        }
    }
}

// A sampler declared with the wrong type could still be named depthMap, so the test checks the
// declared type of that uniform.
TEST(PassPrograms, LitShaderReadsTheDepthCubeMapThroughAShadowSampler) {
    Shader shader;
    captureStdout([&] {
        shader = buildShader("LightingDepthNormalShader.vs", "LightingDepthNormalShader.fs");
    });
    GLint count = 0;
    glGetProgramiv(shader.id, GL_ACTIVE_UNIFORMS, &count);
    GLenum depthMapType = GL_NONE;
    for (GLint i = 0; i < count; ++i) {
        // Names longer than 63 characters are cut short, but depthMap fits.
        char name[64];
        GLint size = 0;
        GLenum type = GL_NONE;
        glGetActiveUniform(shader.id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type,
                           name);
        if (std::string(name) == "depthMap") depthMapType = type;
    }
    // GL_SAMPLER_CUBE_SHADOW is a cube sampler that returns a depth comparison rather than the
    // stored depth.
    EXPECT_EQ(depthMapType, static_cast<GLenum>(GL_SAMPLER_CUBE_SHADOW));
}

}  // namespace
