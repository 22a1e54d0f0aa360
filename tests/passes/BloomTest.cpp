// Bloom: the ten blur steps alternate and chain through the ping-pong targets, the composite reads
// the texture the last step wrote, the quad is made once, and the real composite maps black to
// black and keeps HDR values in display range.
#include "Bloom.h"
#include "PassFixtures.h"
#include "RenderTargets.h"

#include <glad/gl.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

const char* kQuadVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;
out vec2 texCoords;
void main() { texCoords = aTexCoords; gl_Position = vec4(aPos, 1.0); }
)";

// Adds one to red on a horizontal step and to green on a vertical one.
const char* kCountingBlur = R"(#version 330 core
in vec2 texCoords;
out vec4 FragColor;
uniform sampler2D image;
uniform int horizontal;
void main() {
    FragColor = texture(image, texCoords) + (horizontal == 1 ? vec4(1, 0, 0, 0) : vec4(0, 1, 0, 0));
}
)";

const char* kProbeComposite = R"(#version 330 core
in vec2 texCoords;
out vec4 FragColor;
uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float exposure;
void main() {
    FragColor = vec4(texture(scene, texCoords).r, texture(bloomBlur, texCoords).g, exposure, bloom);
}
)";

void clearTarget(GLuint fbo, const glm::vec4& color) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

struct BloomFixture {
    PointLightTargets targets;
    BloomFixture() {
        initHdrTarget(targets);
        initPingPongTargets(targets);
        glViewport(0, 0, kHdrWidth, kHdrHeight);
        clearTarget(targets.hdrFbo, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
        clearTarget(targets.pingpongFbos[0], glm::vec4(0.0f, 0.0f, 7.0f, 1.0f));
        clearTarget(targets.pingpongFbos[1], glm::vec4(0.0f, 0.0f, 9.0f, 1.0f));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

struct ChainCase {
    const char* name;
    bool firstIteration;
    glm::vec3 last;  // what ping-pong target 0 holds after the ten steps
    glm::vec3 other;
};

TEST(Bloom, TenStepsAlternateChainAndEndHorizontal) {
    const Shader blur = buildFromSource(kQuadVertex, kCountingBlur);
    const ChainCase cases[] = {
        // From the HDR bright parts (blue 0.5): five horizontal and five vertical steps.
        {"from the bright parts", true, {5, 5, 0.5f}, {5, 4, 0.5f}},
        // Horizontal first without the bright parts reads ping-pong target 0 (blue 7).
        {"from ping-pong target 0", false, {5, 5, 7}, {5, 4, 7}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        BloomFixture fixture;
        bool horizontal = true;
        bool firstIteration = c.firstIteration;
        blurBrightParts(blur, fixture.targets, horizontal, firstIteration);
        EXPECT_TRUE(horizontal);
        EXPECT_FALSE(firstIteration);
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), fixture.targets.pingpongFbos[0]);
        EXPECT_EQ(glm::vec3(readTexel(fixture.targets.pingpongFbos[0], 0, 5, 5)), c.last);
        EXPECT_EQ(glm::vec3(readTexel(fixture.targets.pingpongFbos[1], 0, 1270, 950)), c.other);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

TEST(Bloom, CompositeReadsTheSceneAndTheTextureTheLastStepWrote) {
    const Shader composite = buildFromSource(kQuadVertex, kProbeComposite);
    BloomFixture fixture;
    clearTarget(fixture.targets.hdrFbo, glm::vec4(0.125f, 0.0f, 0.0f, 1.0f));
    clearTarget(fixture.targets.pingpongFbos[0], glm::vec4(0.0f, 3.0f, 0.0f, 1.0f));
    clearTarget(fixture.targets.pingpongFbos[1], glm::vec4(0.0f, 4.0f, 0.0f, 1.0f));
    GLuint window = floatTarget(kHdrWidth, kHdrHeight);
    struct { bool horizontal; float bloomGreen; } cases[] = {{true, 3.0f}, {false, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal);
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        composeBloom(composite, fixture.targets, c.horizontal, 0.75f);
        EXPECT_EQ(readTexel(window, 0, 640, 480), glm::vec4(0.125f, c.bloomGreen, 0.75f, 1.0f));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(Bloom, RenderQuadMakesItsBuffersOnceAndUploadsTheStrip) {
    renderQuad();
    const GLuint vao = quadVao;
    const GLuint vbo = quadVbo;
    EXPECT_NE(vao, 0u);
    EXPECT_TRUE(glIsBuffer(vbo));
    renderQuad();
    EXPECT_EQ(quadVao, vao);
    EXPECT_EQ(quadVbo, vbo);

    float uploaded[20] = {};
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(uploaded), uploaded);
    EXPECT_EQ(size, 80);
    const float expected[20] = {-1, 1, 0, 0, 1, -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, 1, -1, 0, 1, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(uploaded[i], expected[i]) << i;
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

struct ToneCase {
    const char* name;
    glm::vec3 scene;
    float minimum;
    float maximum;
};

// The real composite: black stays black up to the dither, mid grey lands mid-range, and a
// very bright scene stays inside display range.
TEST(Bloom, RealCompositeMapsHdrIntoDisplayRange) {
    const Shader composite = buildQuiet("BloomShader");
    const ToneCase cases[] = {
        {"black", glm::vec3(0.0f), 0.0f, 1.0f / 255.0f},
        {"mid grey", glm::vec3(0.18f), 0.25f, 0.6f},
        {"very bright", glm::vec3(500.0f), 0.99f, 1.0f},
    };
    GLuint window = floatTarget(kHdrWidth, kHdrHeight);
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.name);
        BloomFixture fixture;
        clearTarget(fixture.targets.hdrFbo, glm::vec4(c.scene, 1.0f));
        clearTarget(fixture.targets.pingpongFbos[0], glm::vec4(0.0f));
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        composeBloom(composite, fixture.targets, true, 1.0f);
        for (int x : {0, 333, 1279}) {
            const glm::vec4 out = readTexel(window, 0, x, 17);
            EXPECT_GE(out.g, c.minimum) << x;
            EXPECT_LE(out.g, c.maximum) << x;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
