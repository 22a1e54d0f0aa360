// Bloom: the ten blur steps alternate and chain through the ping-pong targets, the composite reads
// the texture the last step wrote, the quad covers the target once, the real composite maps black
// to black and keeps HDR values in display range, and one bright texel through the real blur and
// composite glows centred on itself, smooth and of the tuned width.
#include "Bloom.h"
#include "PassFixtures.h"
#include "RenderTargets.h"

#include <glad/gl.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    const Shader blur = buildStandIn(kQuadVertex, kCountingBlur);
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
    const Shader composite = buildStandIn(kQuadVertex, kProbeComposite);
    BloomFixture fixture;
    clearTarget(fixture.targets.hdrFbo, glm::vec4(0.125f, 0.0f, 0.0f, 1.0f));
    clearTarget(fixture.targets.pingpongFbos[0], glm::vec4(0.0f, 3.0f, 0.0f, 1.0f));
    clearTarget(fixture.targets.pingpongFbos[1], glm::vec4(0.0f, 4.0f, 0.0f, 1.0f));
    GLuint window = makeSmallTarget(kHdrWidth, kHdrHeight, GL_RGBA32F).fbo;
    struct {
        bool horizontal;
        float bloomGreen;
    } cases[] = {{true, 3.0f}, {false, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal);
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        composeBloom(composite, fixture.targets, c.horizontal, 0.75f);
        EXPECT_EQ(readTexel(window, 0, 640, 480), glm::vec4(0.125f, c.bloomGreen, 0.75f, 1.0f));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Counts each fragment in blue by adding blends, and writes its texture coordinates.
const char* kCoverage = R"(#version 330 core
in vec2 texCoords;
out vec4 FragColor;
void main() { FragColor = vec4(texCoords, 1.0, 1.0); }
)";

// The quad covers every pixel of the target exactly once, its texture coordinates run from 0 to 1
// across it, and it is made once for the run.
TEST(Bloom, RenderQuadCoversEveryPixelOnceWithTextureCoordinatesAcrossIt) {
    const Shader coverage = buildStandIn(kQuadVertex, kCoverage);
    const SmallTarget target = makeSmallTarget(8, 6, GL_RGBA32F);
    bindAndClear(target, glm::vec4(0.0f));
    activate(coverage);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    renderQuad();
    const GLuint vao = quadVao;
    glDisable(GL_BLEND);
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            const glm::vec4 texel = readTexel(target.fbo, 0, x, y);
            EXPECT_EQ(texel.b, 1.0f) << x << ", " << y;
            EXPECT_NEAR(texel.r, (x + 0.5f) / target.width, 1e-5f) << x << ", " << y;
            EXPECT_NEAR(texel.g, (y + 0.5f) / target.height, 1e-5f) << x << ", " << y;
        }
    renderQuad();
    EXPECT_EQ(quadVao, vao);
    EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    GLuint window = makeSmallTarget(kHdrWidth, kHdrHeight, GL_RGBA32F).fbo;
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

// The real composite rises with the scene through the whole tone curve and the encode's switch
// from its linear to its power segment (near a scene level of 0.02): scene levels a tenth apart
// from 0.001 to 30, read at one pixel, whose dither is the same at every level. A small viewport
// keeps it quick.
TEST(Bloom, RealCompositeRisesWithTheScene) {
    const Shader composite = buildQuiet("BloomShader");
    BloomFixture fixture;
    clearTarget(fixture.targets.pingpongFbos[0], glm::vec4(0.0f));
    GLuint window = makeSmallTarget(kHdrWidth, kHdrHeight, GL_RGBA32F).fbo;
    glViewport(0, 0, 16, 16);
    float previous = -1.0f;
    for (float level = 0.001f; level < 30.0f; level *= 1.1f) {
        SCOPED_TRACE(level);
        clearTarget(fixture.targets.hdrFbo, glm::vec4(glm::vec3(level), 1.0f));
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        composeBloom(composite, fixture.targets, true, 1.0f);
        const float out = readTexel(window, 0, 7, 5).g;
        if (out < 0.999f) {
            EXPECT_GT(out, previous);
        }
        previous = out;
    }
    glViewport(0, 0, kHdrWidth, kHdrHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A square block of colour attachment 0 of fbo, side 2 * radius + 1, centred on (x, y); rows from
// the bottom.
struct Block {
    int radius;
    std::vector<glm::vec4> texels;
    float at(int dx, int dy) const {
        return texels[(dy + radius) * (2 * radius + 1) + dx + radius].g;
    }
};

Block readBlock(GLuint fbo, int x, int y, int radius) {
    const int side = 2 * radius + 1;
    Block block{radius, std::vector<glm::vec4>(side * side)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(x - radius, y - radius, side, side, GL_RGBA, GL_FLOAT, block.texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return block;
}

// Standard deviation of the block's values along x (along y when alongX is false), about their
// centroid.
float spread(const Block& block, bool alongX) {
    double sum = 0.0, first = 0.0, second = 0.0;
    for (int dy = -block.radius; dy <= block.radius; ++dy) {
        for (int dx = -block.radius; dx <= block.radius; ++dx) {
            const double d = alongX ? dx : dy;
            const double value = block.at(dx, dy);
            sum += value;
            first += value * d;
            second += value * d * d;
        }
    }
    const double mean = first / sum;
    return static_cast<float>(std::sqrt(second / sum - mean * mean));
}

// One bright texel in the bright parts, blurred by the real ten steps and composited by the real
// composite over a dim grey scene. The composite without the texel is subtracted, which takes out
// the dither (a function of the pixel alone); what is left rises with the blurred light, so its
// shape is the glow's.
TEST(Bloom, OneBrightTexelGlowsCentredWithoutRippleAtTheTunedWidth) {
    const Shader blur = buildQuiet("BlurShader");
    const Shader composite = buildQuiet("BloomShader");
    // Off the middle, and far enough from the edges that clamping plays no part.
    const int x = 601;
    const int y = 353;
    const int radius = 24;
    // Bright enough to stand far above half-float rounding, dim enough that the glow's peak stays
    // on the tone curve's steep part, where a ripple shows.
    const glm::vec3 light(100.0f);
    const glm::vec4 grey(0.05f, 0.05f, 0.05f, 1.0f);

    BloomFixture fixture;
    GLuint window = makeSmallTarget(kHdrWidth, kHdrHeight, GL_RGBA32F).fbo;
    Block glow[2];
    for (int withLight = 0; withLight < 2; ++withLight) {
        clearTarget(fixture.targets.hdrFbo, grey);
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 1, black);
        if (withLight == 1) {
            glBindTexture(GL_TEXTURE_2D, fixture.targets.colorBuffers[1]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 1, 1, GL_RGB, GL_FLOAT, &light[0]);
        }
        bool horizontal = true;
        bool firstIteration = true;
        blurBrightParts(blur, fixture.targets, horizontal, firstIteration);
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        composeBloom(composite, fixture.targets, horizontal, 1.0f);
        glow[withLight] = readBlock(window, x, y, radius);
    }
    // The blur alone, which leaves the light two and a half texels back along each axis.
    const Block blurred = readBlock(fixture.targets.pingpongFbos[0], x - 3, y - 3, radius);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    Block& added = glow[1];
    for (size_t i = 0; i < added.texels.size(); ++i) added.texels[i] -= glow[0].texels[i];
    const float peak = added.at(0, 0);
    ASSERT_GT(peak, 0.1f);

    // Centred: every pair of pixels mirrored through the texel glows alike (half a texel off
    // centre parts pairs by a tenth of the peak).
    for (int dy = 0; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            ASSERT_NEAR(added.at(dx, dy), added.at(-dx, -dy), 0.005f * peak) << dx << ", " << dy;
            ASSERT_NEAR(added.at(dx, dy), added.at(-dx, dy), 0.005f * peak) << dx << ", " << dy;
        }
    }
    // Without ripple: outward along both axes and both diagonals the glow only falls, strictly
    // while it is more than a thousandth of its peak.
    const int directions[][2] = {{1, 0}, {-1, 0},  {0, 1},  {0, -1},
                                 {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (const auto& d : directions) {
        for (int k = 1; k <= radius; ++k) {
            const float inner = added.at((k - 1) * d[0], (k - 1) * d[1]);
            const float outer = added.at(k * d[0], k * d[1]);
            if (inner > 0.001f * peak) {
                ASSERT_LT(outer, inner) << d[0] << ", " << d[1] << " step " << k;
            } else {
                ASSERT_LE(outer, inner + 1e-6f) << d[0] << ", " << d[1] << " step " << k;
            }
        }
    }
    // The tuned width: the bloom strength was chosen with a glow of standard deviation 4.1 texels
    // along each axis. Five percent leaves room for half-float rounding and for the two-fetch
    // steps' 4.0; a step more or fewer moves it by a tenth.
    EXPECT_NEAR(spread(blurred, true), 4.1f, 0.05f * 4.1f);
    EXPECT_NEAR(spread(blurred, false), 4.1f, 0.05f * 4.1f);
}

}  // namespace
