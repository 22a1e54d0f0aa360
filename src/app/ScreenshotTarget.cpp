// The screenshot's off-screen target (see ScreenshotTarget.h).
#include "ScreenshotTarget.h"

#include "DebugMarkers.h"
#include "RenderTargets.h"

namespace {

// NOTE: RGBA8, not RGB8: GL 3.3 requires RGBA8 to be renderable and leaves RGB8 optional. The
// read-back takes the three colour channels, as from the window.
void createTarget(ScreenshotTarget& target) {
    GLint previousRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    glGenRenderbuffers(1, &target.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
    labelObject(GL_RENDERBUFFER, target.colorBuffer, "screenshot colorBuffer");
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kHdrWidth, kHdrHeight);
    glGenRenderbuffers(1, &target.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
    labelObject(GL_RENDERBUFFER, target.depthBuffer, "screenshot depthBuffer");
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kHdrWidth, kHdrHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));

    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    labelObject(GL_FRAMEBUFFER, target.fbo, "screenshot fbo");
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthBuffer);
}

}  // namespace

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
    const FrameImage image =
        readFramebufferImage(target.fbo, GL_COLOR_ATTACHMENT0, kHdrWidth, kHdrHeight);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return image;
}
