// Deterministic tour frames. The clock is set to the tour time so the light follows it, and the
// path is replayed from its start in steps of at most one second (the playback drops a longer
// frame after normal ones), so the reflection flags flip exactly as they would in a running demo.
// The last step is the frame's own, of one 30th of a second, read from a clock frozen at the tour
// time.
#include "TourCapture.h"

#include "Camera.h"
#include "CameraPath.h"
#include "FrameState.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>

namespace {

constexpr double kLastStep = 1.0 / 30.0;
constexpr float kMaxPathStep = 1.0f;

double frozenTime = 0.0;
double frozenClock() { return frozenTime; }

}  // namespace

void renderWarmUpFrame(Demo& demo) {
    poseAtTourTime(0.0);
    renderFrame(demo);
    presentFrame(demo);
}

void poseAtTourTime(double tourTime) {
    camera.pathTime = 0.0f;
    camera.pathSegment = -1;
    frameState.useReflection = true;
    spareKeyframeFlag = false;
    frameState.playCameraPath = true;

    const double lastStep = std::min(tourTime, kLastStep);
    float remaining = static_cast<float>(tourTime - lastStep);
    while (remaining > 0.0f) {
        frameState.frameTime = std::min(remaining, kMaxPathStep);
        updatePath(camera);
        remaining -= frameState.frameTime;
    }
    frameState.lastFrameStart = static_cast<float>(tourTime - lastStep);
    glfwSetTime(tourTime);
}

void drawTourFrame(Demo& demo, double tourTime, const PassHook& afterPass,
                   const PoseHook& afterPose) {
    poseAtTourTime(tourTime);
    if (afterPose) afterPose();
    frozenTime = tourTime;
    const ClockQuery runningClock = frameClock;
    frameClock = frozenClock;
    renderFrame(demo, afterPass);
    frameClock = runningClock;
}

FrameImage renderTourFrame(Demo& demo, double tourTime, const PassHook& afterPass,
                           const PoseHook& afterPose) {
    drawTourFrame(demo, tourTime, afterPass, afterPose);
    return readWindowImage(kHdrWidth, kHdrHeight);
}

FrameImage readWindowImage(int width, int height) {
    return readFramebufferImage(0, GL_BACK, width, height);
}

FrameImage readFramebufferImage(GLuint framebuffer, GLenum buffer, int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<unsigned char> bottomUp(image.rgb.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, image.rgb.data() + y * row);
    return image;
}

FrameImage downscale(const FrameImage& image, int factor) {
    FrameImage small;
    small.width = image.width / factor;
    small.height = image.height / factor;
    small.rgb.resize(static_cast<size_t>(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const size_t pixel =
                            (static_cast<size_t>(y) * factor + dy) * image.width + x * factor + dx;
                        sum += image.rgb[pixel * 3 + c];
                    }
                small.rgb[(static_cast<size_t>(y) * small.width + x) * 3 + c] =
                    static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
    return small;
}

bool writePng(const std::string& path, const FrameImage& image) {
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                          image.width * 3) != 0;
}
