// The screenshot's off-screen target (see ScreenshotTarget.h).
#include "ScreenshotTarget.h"

#include "DebugMarkers.h"
#include "RenderTargets.h"

namespace {

// The sentinel row's colour, and how often the frame is read again when it comes back wrong.
constexpr unsigned char kSentinel[3] = {255, 0, 0};
constexpr int kReadTries = 3;

// NOTE: RGBA8, not RGB8: GL 3.3 requires RGBA8 to be renderable and leaves RGB8 optional. The
// read-back takes the three colour channels, as from the window.
void createTarget(ScreenshotTarget& target) {
    GLint previousRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    glGenRenderbuffers(1, &target.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
    labelObject(GL_RENDERBUFFER, target.colorBuffer, "screenshot colorBuffer");
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kHdrWidth, kHdrHeight + 1);
    glGenRenderbuffers(1, &target.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
    labelObject(GL_RENDERBUFFER, target.depthBuffer, "screenshot depthBuffer");
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kHdrWidth, kHdrHeight + 1);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));

    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    labelObject(GL_FRAMEBUFFER, target.fbo, "screenshot fbo");
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthBuffer);
}

// The row above the frame, pure red, read in the same call as the frame: every pixel of it must
// come back red, or the read-back gave the channels out of order (or not at all).
FrameImage readWithSentinel(const ScreenshotTarget& target) {
    GLboolean scissorWas = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat clearWas[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearWas);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHdrHeight, kHdrWidth, 1);
    glClearColor(kSentinel[0] / 255.0f, kSentinel[1] / 255.0f, kSentinel[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!scissorWas) glDisable(GL_SCISSOR_TEST);
    glClearColor(clearWas[0], clearWas[1], clearWas[2], clearWas[3]);
    FrameImage image;
    for (int attempt = 0; attempt < kReadTries && image.rgb.empty(); ++attempt) {
        FrameImage read =
            readFramebufferImage(target.fbo, GL_COLOR_ATTACHMENT0, kHdrWidth, kHdrHeight + 1);
        if (!sentinelRowIntact(read)) continue;
        image.width = kHdrWidth;
        image.height = kHdrHeight;
        image.rgb.assign(read.rgb.begin() + kHdrWidth * 3, read.rgb.end());
    }
    return image;
}

}  // namespace

bool sentinelRowIntact(const FrameImage& read) {
    if (read.width <= 0 || read.rgb.size() < static_cast<size_t>(read.width) * 3) return false;
    for (int x = 0; x < read.width; ++x)
        for (int c = 0; c < 3; ++c)
            if (read.rgb[static_cast<size_t>(x) * 3 + c] != kSentinel[c]) return false;
    return true;
}

FrameImage drawScreenshotImage(ScreenshotTarget& target, const std::function<void()>& draw) {
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);

    if (target.fbo == 0) createTarget(target);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, kHdrWidth, kHdrHeight);
    draw();
    const FrameImage image = readWithSentinel(target);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return image;
}
