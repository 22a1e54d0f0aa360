// The settings panel, a window of the UI host's ImGui frame. It takes the mouse while it is open
// (see giveMouseToUi): no mouse look, no zoom, and a free cursor.
#include "SettingsPanel.h"

#include "UiHost.h"

#include <imgui.h>

namespace {

constexpr float kMargin = 10.0f;
constexpr float kWidth = 530.0f;
constexpr float kAlpha = 0.85f;

// One setting's row: its widget (labelled with its name), then its default.
void settingRow(const Setting& setting, SettingPlaces& places) {
    SettingValue value = setting.read(places);
    bool changed = false;
    ImGui::PushID(setting.name);
    const char* unavailable = setting.unavailable != nullptr ? setting.unavailable() : nullptr;
    if (unavailable != nullptr) {
        ImGui::TextDisabled("%s: %s", setting.name, unavailable);
        ImGui::PopID();
        return;
    }
    if (setting.kind == SettingKind::File) {
        // Paths come by dropping files on the window: the keys stay the demo's. As tall as the
        // other rows, whose widgets are framed.
        ImGui::AlignTextToFramePadding();
        ImGui::Text("%s: %s", setting.name, value.path.c_str());
        if (value.path != setting.defaultText) {
            ImGui::SameLine();
            if (ImGui::SmallButton(setting.defaultText)) {
                value.path = setting.defaultText;
                changed = true;
            }
        }
    } else if (setting.kind == SettingKind::Choice) {
        ImGui::TextUnformatted(setting.name);
        for (int i = 0; i < static_cast<int>(setting.choices.size()); ++i) {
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
                                           settingHigh(setting), "%.3f", flags)
                      : ImGui::SliderFloat3(setting.name, &value.numbers.x, setting.low,
                                            settingHigh(setting), "%.2f", flags);
    }
    ImGui::SameLine();
    ImGui::TextDisabled("(%s)", setting.defaultText);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", setting.meaning);
    if (setting.note != nullptr) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", setting.note(places).c_str());
    }
    ImGui::PopID();
    if (changed) setting.write(places, value);
}

}  // namespace

void settingsPanelWindow(SettingsPanel& panel, SettingPlaces& places) {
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

void toggleSettingsPanel(SettingsPanel& panel, UiHost& ui, GLFWwindow* window) {
    panel.open = !panel.open;
    giveMouseToUi(ui, window, panel.open);
}
