// Fixtures of the inside-the-frame suite (see InsideFixtures.h).
#include "InsideFixtures.h"

#include "Bloom.h"
#include "Camera.h"
#include "GlTestEnvironment.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

std::set<int> keysDown;

// The full-screen quad is made on first use and its name kept for the process; a demo loaded in
// a new context needs a new one, as does the suite's window after it.
LoadedDemo::LoadedDemo() {
    quadVao = 0;
    quadVbo = 0;
    EXPECT_TRUE(openWindow(demo, false));
    loadDemo(demo);
    renderWarmUpFrame(demo);
}

LoadedDemo::~LoadedDemo() {
    glfwDestroyWindow(demo.window);
    glfwMakeContextCurrent(testWindow());
    quadVao = 0;
    quadVbo = 0;
}

FrameImage inspectedFrame(LoadedDemo& loaded, Instruments& instruments, double tourTime) {
    beginInstrumentedFrame(instruments, loaded.demo);
    const FrameImage image =
        renderTourFrame(loaded.demo, tourTime, instrumentsHook(instruments, loaded.demo));
    presentFrame(loaded.demo);
    return image;
}

int scriptedKeyState(GLFWwindow*, int key) {
    return keysDown.count(key) != 0 ? GLFW_PRESS : GLFW_RELEASE;
}

Pixel lightOnScreen(const Demo& demo) {
    const glm::vec4 clip =
        mainProjection(camera) * viewMatrix(camera) * glm::vec4(demo.targets.lightPos, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x + 1.0f) * 0.5f * kHdrWidth),
            static_cast<int>((1.0f - ndc.y) * 0.5f * kHdrHeight)};
}
