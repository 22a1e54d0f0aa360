// The settings panel. It has an ImGui context of its own beside the overlay's, so that the
// overlay stays display only; neither back end installs callbacks. While the panel is open the
// demo's cursor and scroll callbacks are swapped out (no mouse look, no zoom) and the wheel is
// kept for the panel; closing puts them back and marks the next cursor event as the first.
#include "SettingsPanel.h"

#include "Camera.h"
#include "RenderTargets.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <string>

namespace {

constexpr float kMargin = 10.0f;
constexpr float kWidth = 530.0f;
constexpr float kAlpha = 0.85f;
constexpr int kMouseButtons = 3;

// Wheel turned while the panel is open, not yet handed to ImGui.
float pendingWheel = 0.0f;

void onPanelScroll(GLFWwindow*, double, double yoffset) {
    pendingWheel += static_cast<float>(yoffset);
}

void startImGui(SettingsPanel& panel, GLFWwindow* window) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    panel.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(panel.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (previous != nullptr) ImGui::SetCurrentContext(previous);
}

void newImGuiFrame(GLFWwindow* window) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Tour captures set the clock back and forth; ImGui needs time to move forward.
    io.DeltaTime = std::max(io.DeltaTime, 1.0e-3f);
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    for (int button = 0; button < kMouseButtons; ++button)
        io.MouseDown[button] = glfwGetMouseButton(window, button) == GLFW_PRESS;
    io.MouseWheel = pendingWheel;
    pendingWheel = 0.0f;
    ImGui::NewFrame();
}

// One setting's row: its widget (labelled with its name), then its default.
void settingRow(const Setting& setting, SettingPlaces& places) {
    SettingValue value = setting.read(places);
    bool changed = false;
    ImGui::PushID(setting.name);
    if (setting.kind == SettingKind::Choice) {
        ImGui::TextUnformatted(setting.name);
        for (int i = 0; i < 6 && setting.choices[i] != nullptr; ++i) {
            ImGui::SameLine();
            if (ImGui::RadioButton(setting.choices[i], value.choice == i)) {
                value.choice = i;
                changed = true;
            }
        }
    } else {
        // No text input: the keys stay the demo's while the panel is open.
        const ImGuiSliderFlags flags = ImGuiSliderFlags_NoInput | ImGuiSliderFlags_AlwaysClamp;
        ImGui::SetNextItemWidth(setting.kind == SettingKind::Triple ? 250.0f : 180.0f);
        changed = setting.kind == SettingKind::Number
                      ? ImGui::SliderFloat(setting.name, &value.numbers.x, setting.low,
                                           setting.high, "%.3f", flags)
                      : ImGui::SliderFloat3(setting.name, &value.numbers.x, setting.low,
                                            setting.high, "%.2f", flags);
    }
    ImGui::SameLine();
    ImGui::TextDisabled("(%s)", setting.defaultText);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", setting.meaning);
    ImGui::PopID();
    if (changed) setting.write(places, value);
}

void panelWindow(SettingsPanel& panel, SettingPlaces& places) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x - kMargin, kMargin), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(kWidth, 0.0f));
    ImGui::SetNextWindowBgAlpha(kAlpha);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::Begin("Settings (F3)", nullptr, flags);
    ImGui::TextDisabled("value, (default); hover a default for its meaning");
    for (int group = 0; group < kSettingGroupCount; ++group) {
        ImGui::Separator();
        ImGui::TextUnformatted(kSettingGroupTitles[group]);
        for (const Setting& setting : kSettings)
            if (static_cast<int>(setting.group) == group) settingRow(setting, places);
    }
    ImGui::Separator();
    if (ImGui::Button("Reset")) resetSettings(places);
    ImGui::SameLine();
    ImGui::TextDisabled("every setting to its default");
    panel.x = static_cast<int>(ImGui::GetWindowPos().x);
    panel.width = static_cast<int>(ImGui::GetWindowSize().x);
    ImGui::End();
}

}  // namespace

void toggleSettingsPanel(SettingsPanel& panel, GLFWwindow* window) {
    panel.open = !panel.open;
    if (panel.open) {
        pendingWheel = 0.0f;
        glfwSetCursorPosCallback(window, nullptr);
        glfwSetScrollCallback(window, onPanelScroll);
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        return;
    }
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    awaitingFirstCursor = true;
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetScrollCallback(window, onScroll);
}

void drawSettingsPanel(SettingsPanel& panel, SettingPlaces& places, GLFWwindow* window) {
    if (!panel.open) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    const bool firstDraw = panel.context == nullptr;
    if (firstDraw) startImGui(panel, window);
    ImGui::SetCurrentContext(panel.context);
    // NOTE: ImGui sizes an auto-resizing window in its first frame and shows it from the second.
    if (firstDraw) {
        newImGuiFrame(window);
        panelWindow(panel, places);
        ImGui::EndFrame();
    }
    newImGuiFrame(window);
    panelWindow(panel, places);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

void drawSettingsPanelOnFrame(const SettingsPanel& panel) {
    if (!panel.open || panel.context == nullptr) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(panel.context);
    // The draw data stays until the next frame; seen through a display as wide as the frame whose
    // right edge is the window's, the panel keeps to the frame's top-right corner.
    ImDrawData* drawData = ImGui::GetDrawData();
    if (drawData != nullptr && drawData->Valid) {
        const ImVec2 position = drawData->DisplayPos;
        const ImVec2 size = drawData->DisplaySize;
        const ImVec2 scale = drawData->FramebufferScale;
        drawData->DisplayPos = ImVec2(position.x + size.x - static_cast<float>(kHdrWidth), 0.0f);
        drawData->DisplaySize =
            ImVec2(static_cast<float>(kHdrWidth), static_cast<float>(kHdrHeight));
        drawData->FramebufferScale = ImVec2(1.0f, 1.0f);
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
        drawData->DisplayPos = position;
        drawData->DisplaySize = size;
        drawData->FramebufferScale = scale;
    }
    ImGui::SetCurrentContext(previous);
}

void closeSettingsPanel(SettingsPanel& panel) {
    if (panel.context == nullptr) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    if (previous == panel.context) previous = nullptr;
    ImGui::SetCurrentContext(panel.context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(panel.context);
    panel.context = nullptr;
    ImGui::SetCurrentContext(previous);
}
