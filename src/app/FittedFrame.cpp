// The frame scaled into the window (see FittedFrame.h).
#include "FittedFrame.h"

#include "RenderTargets.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

WindowRect fittedRect(int framebufferWidth, int framebufferHeight) {
    WindowRect rect;
    // A zero-sized framebuffer, as for a minimised window, gets an all-zero rectangle, so the blit
    // writes nothing.
    if (framebufferWidth <= 0 || framebufferHeight <= 0) return rect;
    // For a 1920 x 1080 framebuffer the scale is min(1.5, 1.125) = 1.125, giving 1440 x 1080 at x
    // = 240, y = 0.
    const double scale = std::min(static_cast<double>(framebufferWidth) / kHdrWidth,
                                  static_cast<double>(framebufferHeight) / kHdrHeight);
    // The min keeps rounding from making the rectangle a pixel larger than the framebuffer.
    rect.width = std::min(framebufferWidth, static_cast<int>(std::lround(kHdrWidth * scale)));
    rect.height = std::min(framebufferHeight, static_cast<int>(std::lround(kHdrHeight * scale)));
    rect.x = (framebufferWidth - rect.width) / 2;
    rect.y = (framebufferHeight - rect.height) / 2;
    return rect;
}

WindowRect fittedWindow(int workWidth, int workHeight, int frameWidth, int frameHeight) {
    // The smallest of three limits: the frame's own width, the work area's width less the borders,
    // and the width that the work area's height less the borders allows at 4:3. For a 1366 x 728
    // area with 0 x 30 borders: min(1280, 1366, 698 * 1280 / 960 = 930) = 930.
    const int widest = std::min({kHdrWidth, workWidth - frameWidth,
                                 (workHeight - frameHeight) * kHdrWidth / kHdrHeight});
    WindowRect rect;
    // 930 rounds down to 928, so the height comes out exact at 696; a floor of 4 keeps a tiny or
    // negative result a real size.
    rect.width = std::max(4, widest - widest % 4);
    rect.height = rect.width * kHdrHeight / kHdrWidth;
    return rect;
}

void fitWindowToScreen(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) return;
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
    const WindowRect rect = fittedWindow(width, height, left + right, top + bottom);
    // A screen that holds the full 1280 x 960 leaves the window as it was made.
    if (rect.width >= kHdrWidth) return;
    glfwSetWindowSize(window, rect.width, rect.height);
    // Offset by the left and top borders from the work area's corner, so the title bar stays on
    // screen.
    glfwSetWindowPos(window, x + left, y + top);
}

// NOTE: RGBA8, not RGB8: GL 3.3 requires RGBA8 to be renderable and leaves RGB8 optional.
GLuint fittedFrameTarget(FittedFrame& frame) {
    // Made once; each later call returns the same framebuffer.
    if (frame.fbo != 0) return frame.fbo;
    // Both bindings are read first and restored afterwards, so making the target leaves the
    // caller's bound renderbuffer and framebuffer as they were.
    GLint previousRenderbuffer = 0;
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGenRenderbuffers(1, &frame.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, frame.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kHdrWidth, kHdrHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    glGenFramebuffers(1, &frame.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              frame.colorBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    return frame.fbo;
}

void showFittedFrame(const FittedFrame& frame, GLFWwindow* window) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const WindowRect rect = fittedRect(width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Clearing the whole window gives the black bars around the rectangle; the full viewport stays
    // for the overlay drawn afterwards.
    glClear(GL_COLOR_BUFFER_BIT);
    // A window of the frame's size gets the frame pixel for pixel.
    const bool oneToOne = rect.width == kHdrWidth && rect.height == kHdrHeight;
    // The whole target is read and written into the rectangle; linear filtering smooths any
    // scaling.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glBlitFramebuffer(0, 0, kHdrWidth, kHdrHeight, rect.x, rect.y, rect.x + rect.width,
                      rect.y + rect.height, GL_COLOR_BUFFER_BIT, oneToOne ? GL_NEAREST : GL_LINEAR);
    // Binding 0 to GL_FRAMEBUFFER resets both the read and the draw binding, leaving the window
    // bound for what follows.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
