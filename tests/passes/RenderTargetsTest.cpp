// The three sets of render targets: sizes, formats, attachments, the completeness report and the
// framebuffer each creation leaves bound.
#include "Fixtures.h"
#include "GlFixtures.h"
#include "RenderTargets.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

namespace {

GLint attachment(GLenum point, GLenum parameter) {
    // The result starts at -1, a value that none of the checks below expect, so a query that
    // writes nothing fails them.
    GLint value = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, parameter, &value);
    return value;
}

void expectHdrColorTexture(GLuint texture) {
    // This binds the texture to GL_TEXTURE_2D on the active unit and leaves it bound. Both the HDR
    // and ping-pong colour buffers must be 1280 by 960 RGB16F, linearly filtered and clamped.
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 1280);
    EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 960);
    EXPECT_EQ(textureLevelInt(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB16F);
    GLint value = -1;
    const GLenum parameters[4][2] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                     {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                     {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                     {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}};
    for (const auto& p : parameters) {
        glGetTexParameteriv(GL_TEXTURE_2D, p[0], &value);
        EXPECT_EQ(value, static_cast<GLint>(p[1]));
    }
}

TEST(RenderTargets, DepthCubemapHasSixDepthFacesCompareModeAndALayeredAttachment) {
    PointLightTargets targets;
    targets.shadowWidth = 48;
    targets.shadowHeight = 48;  // cube faces must be square
    // The default framebuffer is bound first, so the check after creation shows that the creation
    // restores it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A complete target prints nothing, so any output here means the completeness report fired.
    const std::string out = captureStdout([&] { initDepthCubemap(targets); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(stateInt(GL_FRAMEBUFFER_BINDING), 0);

    GLint bound = 0;
    // The creation leaves the depth cube map bound, and the parameter reads below rely on that
    // binding.
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), targets.depthCubemap);
    for (GLenum face = 0; face < 6; ++face) {
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
        EXPECT_EQ(textureLevelInt(target, 0, GL_TEXTURE_WIDTH), 48) << face;
        EXPECT_EQ(textureLevelInt(target, 0, GL_TEXTURE_HEIGHT), 48) << face;
        EXPECT_EQ(textureLevelInt(target, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT24)
            << face;
    }
    // Compare mode with GL_LEQUAL makes a shadow sampler return a depth-test result instead of the
    // stored depth.
    const GLenum parameters[7][2] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                     {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                     {GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE},
                                     {GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL},
                                     {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                     {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
                                     {GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE}};
    for (const auto& p : parameters)
        EXPECT_EQ(textureInt(GL_TEXTURE_CUBE_MAP, p[0]), static_cast<GLint>(p[1]));

    glBindFramebuffer(GL_FRAMEBUFFER, targets.depthCubemapFbo);
    EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<GLint>(targets.depthCubemap));
    // A layered attachment attaches all six faces at once, rather than a single face.
    EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_LAYERED), GL_TRUE);
    // The framebuffer has no colour attachment, so the draw and read buffers must be GL_NONE for
    // it to be complete.
    EXPECT_EQ(stateInt(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(stateInt(GL_READ_BUFFER), GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Each test unbinds its framebuffer so the next test starts from the default one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(RenderTargets, HdrTargetHasTwoFloatColorAttachmentsADepthBufferAndBothDrawBuffers) {
    PointLightTargets targets;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::string out = captureStdout([&] { initHdrTarget(targets); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(stateInt(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_NE(targets.colorBuffers[0], targets.colorBuffers[1]);
    for (GLuint texture : targets.colorBuffers) expectHdrColorTexture(texture);

    glBindFramebuffer(GL_FRAMEBUFFER, targets.hdrFbo);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0 + i, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(targets.colorBuffers[i]));
    }
    // Depth is kept in a renderbuffer, not a texture, because only the colour attachments are
    // sampled later.
    EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_RENDERBUFFER);
    EXPECT_GT(attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 0);
    // Both draw buffers are enabled, so fragment outputs 0 and 1 reach the two colour textures in
    // a single pass.
    EXPECT_EQ(stateInt(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(stateInt(GL_DRAW_BUFFER1), GL_COLOR_ATTACHMENT1);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(RenderTargets, PingPongTargetsAreFloatColorOnlyAndLeaveTheSecondBound) {
    PointLightTargets targets;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::string out = captureStdout([&] { initPingPongTargets(targets); });
    EXPECT_EQ(out, "");
    // Unlike the other creations, the ping-pong creation leaves its second framebuffer bound.
    EXPECT_EQ(stateInt(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(targets.pingpongFbos[1]));
    EXPECT_NE(targets.pingpongFbos[0], targets.pingpongFbos[1]);
    for (int i = 0; i < 2; ++i) {
        expectHdrColorTexture(targets.pingpongColorBuffers[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, targets.pingpongFbos[i]);
        EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(targets.pingpongColorBuffers[i]));
        // A ping-pong target is colour only, so it has no depth attachment and its object type
        // reads GL_NONE.
        EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// NOTE: with a too small pixel unpack buffer bound, glTexImage2D fails and leaves the colour
// textures without an image, so every colour attachment is incomplete.
TEST(RenderTargets, EachIncompleteTargetPrintsItsOwnLine) {
    GLuint unpack = 0;
    glGenBuffers(1, &unpack);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, unpack);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 16, nullptr, GL_STATIC_DRAW);

    PointLightTargets targets;
    // Each creation's output is captured separately, so each report can be matched to its own
    // target.
    const std::string hdr = captureStdout([&] { initHdrTarget(targets); });
    const std::string pingPong = captureStdout([&] { initPingPongTargets(targets); });
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);

    // The unpack buffer is unbound before anything else, so later uploads read client memory
    // again.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // GL error flags stay set until they are read, so the loop drains them to keep them from
    // failing later tests.
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_EQ(hdr, "Framebuffer not complete!\n");
    // The ping-pong creation reports once per framebuffer, so two lines appear.
    EXPECT_EQ(pingPong, "Framebuffer not complete!\nFramebuffer not complete!\n");
    // Even when both framebuffers are incomplete, the creation still leaves the second one bound.
    EXPECT_EQ(bound, static_cast<GLint>(targets.pingpongFbos[1]));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
