// The settings panel, a window of the UI host's ImGui frame. It takes the mouse while it is open
// (see giveMouseToUi): no mouse look, no zoom, and a free cursor.
#include "SettingsPanel.h"

#include "UiHost.h"

#include <imgui.h>

namespace {

constexpr float kMargin = 10.0f;
constexpr float kWidth = 530.0f;
constexpr float kAlpha = 0.85f;

// One setting's row: its widget (labelled with its name), then its default; the colour drawn for a
// colour. Hovering anywhere on the row shows the setting's meaning. A slider takes a typed value
// after a Ctrl+click.
void settingRow(const Setting& setting, SettingPlaces& places) {
    SettingValue value = setting.read(places);
    bool changed = false;
    ImGui::PushID(setting.name);
    ImGui::BeginGroup();
    const char* unavailable = setting.unavailable != nullptr ? setting.unavailable() : nullptr;
    if (unavailable != nullptr) {
        ImGui::TextDisabled("%s: %s", setting.name, unavailable);
    } else if (setting.kind == SettingKind::File) {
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
        const ImGuiSliderFlags flags = ImGuiSliderFlags_AlwaysClamp;
        ImGui::SetNextItemWidth(setting.kind == SettingKind::Triple ? 250.0f : 180.0f);
        if (setting.kind == SettingKind::Triple) {
            changed = ImGui::SliderFloat3(setting.name, &value.numbers.x, setting.low,
                                          settingHigh(setting), "%.2f", flags);
        } else if (setting.form == NumberForm::Whole) {
            int whole = static_cast<int>(value.numbers.x);
            changed = ImGui::SliderInt(setting.name, &whole, static_cast<int>(setting.low),
                                       static_cast<int>(settingHigh(setting)), "%d", flags);
            value.numbers.x = static_cast<float>(whole);
        } else {
            changed = ImGui::SliderFloat(setting.name, &value.numbers.x, setting.low,
                                         settingHigh(setting), "%.3f", flags);
        }
    }
    // A path's row offers its default as a button instead.
    if (unavailable == nullptr && setting.kind != SettingKind::File) {
        ImGui::SameLine();
        ImGui::TextDisabled("(%s)", setting.defaultText);
    }
    if (setting.form == NumberForm::Colour) {
        const float side = ImGui::GetFrameHeight();
        ImGui::SameLine();
        ImGui::ColorButton("drawn", ImVec4(value.numbers.x, value.numbers.y, value.numbers.z, 1.0f),
                           ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoPicker,
                           ImVec2(side, side));
    }
    if (setting.note != nullptr) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", setting.note(places).c_str());
    }
    ImGui::EndGroup();
    if (ImGui::IsItemHovered() && !ImGui::IsAnyItemActive())
        ImGui::SetTooltip("%s", setting.meaning);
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
    ImGui::TextDisabled("value (default); hover: its meaning; Ctrl+click a slider: type a value");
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
