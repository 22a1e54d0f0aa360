// The one ImGui context. The demo's cursor callback is its own (ImGui's GLFW back end of this
// version polls the cursor instead), and is swapped out while the UI has the mouse; the wheel goes
// through ImGui's scroll callback, which chains to the camera's zoom unless the UI has the mouse.
#include "UiHost.h"

#include "Camera.h"
#include "KeyPresses.h"
#include "RenderTargets.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cstddef>

namespace {

// One context, so one holder of the mouse and one camera callback to chain to.
bool uiHasMouse = false;
GLFWscrollfun cameraScroll = nullptr;

void scrollUnlessUiHasMouse(GLFWwindow* window, double xoffset, double yoffset) {
    if (!uiHasMouse && cameraScroll != nullptr) cameraScroll(window, xoffset, yoffset);
}

// The keys a typed value is edited and taken with. This ImGui reads a key as down or up once a
// frame, so a tap shorter than a frame would be lost: while text is typed, a key pressed since the
// last frame is held down for ImGui through one frame.
constexpr int kEditingKeys[] = {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER, GLFW_KEY_ESCAPE,
                                GLFW_KEY_BACKSPACE, GLFW_KEY_DELETE, GLFW_KEY_LEFT,
                                GLFW_KEY_RIGHT, GLFW_KEY_HOME, GLFW_KEY_END};
bool editingKeyHeldForUi[sizeof kEditingKeys / sizeof kEditingKeys[0]] = {};

void holdEditingTaps(const UiHost& ui, ImGuiIO& io) {
    const bool typing = io.WantTextInput;
    for (std::size_t i = 0; i < sizeof kEditingKeys / sizeof kEditingKeys[0]; ++i) {
        const int key = kEditingKeys[i];
        if (editingKeyHeldForUi[i]) io.KeysDown[key] = glfwGetKey(ui.window, key) == GLFW_PRESS;
        editingKeyHeldForUi[i] =
            typing && !io.KeysDown[key] && latchedKeyState(ui.window, key) == GLFW_PRESS;
        if (editingKeyHeldForUi[i]) io.KeysDown[key] = true;
    }
}

void newUiFrame(const UiHost& ui, const UiFrame& frame) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (!frame.frameSized) holdEditingTaps(ui, io);
    // Tour captures set the clock back and forth; ImGui needs time to move forward.
    io.DeltaTime = std::max(io.DeltaTime, 1.0e-3f);
    if (frame.frameSized) {
        io.DisplaySize = ImVec2(static_cast<float>(kHdrWidth), static_cast<float>(kHdrHeight));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    if (frame.mouse) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
        // Polled whether or not the window has the focus, as the cursor is where it is. The
        // buttons are the back end's: down, or pressed since its last frame (its mouse-button
        // callback latches a press), so a click shorter than a frame still reaches the panel.
        double x = 0.0, y = 0.0;
        glfwGetCursorPos(ui.window, &x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    } else {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    }
    ImGui::NewFrame();
}

}  // namespace

void startUi(UiHost& ui, GLFWwindow* window) {
    if (ui.context != nullptr) return;
    IMGUI_CHECKVERSION();
    ui.window = window;
    ui.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(ui.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    // The demo's callbacks that ImGui chains with: the camera's zoom behind the UI's claim on the
    // mouse; focus and cursor-enter as openWindow installed them. Key callbacks of the demo go
    // here too, before ImGui's are installed over them.
    cameraScroll = glfwSetScrollCallback(window, scrollUnlessUiHasMouse);
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

void drawUi(UiHost& ui, const UiFrame& frame, const std::function<void()>& layout) {
    if (frame.firstLayout) {
        newUiFrame(ui, frame);
        layout();
        ImGui::EndFrame();
    }
    newUiFrame(ui, frame);
    layout();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void giveMouseToUi(UiHost& ui, GLFWwindow* window, bool toUi) {
    if (toUi) {
        startUi(ui, window);
        uiHasMouse = true;
        // A wheel turned while the camera had the mouse is not the UI's.
        ImGui::GetIO().MouseWheel = 0.0f;
        glfwSetCursorPosCallback(window, nullptr);
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        return;
    }
    uiHasMouse = false;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    awaitingFirstCursor = true;
    glfwSetCursorPosCallback(window, onCursorPos);
}

bool uiTakesText(const UiHost& ui) {
    return ui.context != nullptr && ImGui::GetIO().WantTextInput;
}

void closeUi(UiHost& ui) {
    if (ui.context == nullptr) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    glfwSetScrollCallback(ui.window, cameraScroll);
    ImGui::DestroyContext(ui.context);
    ui.context = nullptr;
    uiHasMouse = false;
    cameraScroll = nullptr;
}
