// The settings panel takes the mouse from the camera: while it is open the cursor is free and the
// window's cursor and wheel (the wheel through the UI's chained callbacks) turn and zoom nothing;
// once closed, the cursor is captured again, the first cursor event only sets where mouse look
// starts, and the next ones turn the camera.
#include "Camera.h"
#include "GlTestEnvironment.h"
#include "SettingsPanel.h"
#include "UiHost.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// The callbacks the window would call now; reading them means setting them, so they are put back.
GLFWcursorposfun cursorCallback(GLFWwindow* window) {
    const GLFWcursorposfun current = glfwSetCursorPosCallback(window, nullptr);
    glfwSetCursorPosCallback(window, current);
    return current;
}

GLFWscrollfun scrollCallback(GLFWwindow* window) {
    const GLFWscrollfun current = glfwSetScrollCallback(window, nullptr);
    glfwSetScrollCallback(window, current);
    return current;
}

// What the window library does for an event: calls the installed callback, if any.
void moveCursor(GLFWwindow* window, double x, double y) {
    if (const GLFWcursorposfun callback = cursorCallback(window)) callback(window, x, y);
}

void turnWheel(GLFWwindow* window, double steps) {
    if (const GLFWscrollfun callback = scrollCallback(window)) callback(window, 0.0, steps);
}

class SettingsPanelInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's own callbacks, as start-up installs them, with mouse look already running.
        glfwSetCursorPosCallback(window, onCursorPos);
        glfwSetScrollCallback(window, onScroll);
        awaitingFirstCursor = false;
        lastCursorX = 640.0f;
        lastCursorY = 480.0f;
    }
    void TearDown() override {
        closeUi(ui);
        glfwSetCursorPosCallback(window, nullptr);
        glfwSetScrollCallback(window, nullptr);
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    }
    GLFWwindow* window = testWindow();
    SettingsPanel panel;
    UiHost ui;
};

TEST_F(SettingsPanelInput, OpenPanelFreesTheCursorAndTurnsAndZoomsNothing) {
    toggleSettingsPanel(panel, ui, window);
    ASSERT_TRUE(panel.open);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    const Camera before = camera;
    moveCursor(window, 1000.0, 200.0);
    moveCursor(window, 1010.0, 150.0);
    turnWheel(window, 3.0);
    EXPECT_EQ(camera.yaw, before.yaw);
    EXPECT_EQ(camera.pitch, before.pitch);
    EXPECT_EQ(camera.zoom, before.zoom);
}

TEST_F(SettingsPanelInput, ClosedPanelCapturesTheCursorAndLookResumesWithoutAJump) {
    toggleSettingsPanel(panel, ui, window);
    moveCursor(window, 1000.0, 200.0);
    toggleSettingsPanel(panel, ui, window);
    ASSERT_FALSE(panel.open);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
    const Camera before = camera;
    // Far from where look stopped (640, 480): the first event only says where it starts again.
    moveCursor(window, 1000.0, 200.0);
    EXPECT_EQ(camera.yaw, before.yaw);
    EXPECT_EQ(camera.pitch, before.pitch);
    moveCursor(window, 1010.0, 195.0);
    EXPECT_FLOAT_EQ(camera.yaw, before.yaw + 10.0f * camera.sensitivity);
    EXPECT_FLOAT_EQ(camera.pitch, before.pitch + 5.0f * camera.sensitivity);
    turnWheel(window, 1.0);
    EXPECT_NE(camera.zoom, before.zoom);
}

}  // namespace
