// Everything a user may change while the demo runs, in one table: the F3 panel, --set NAME=VALUE,
// --list-settings and the capture tool all read it. Each setting has a name, a default (the value
// the demo starts with, so that an untouched demo is the demo as it always was), a range or a list
// of choices, a one-line meaning, and where its value lives.
#pragma once

#include <glm/glm.hpp>

#include <limits>
#include <string>
#include <vector>

struct Demo;
struct DisplayChoices;

enum class SettingKind {
    Choice,  // one of the names in choices; on|off settings list "on" first
    Number,  // one number within [low, high]
    Triple,  // three numbers "X,Y,Z", each within [low, high]
    File,    // a path, or the default text for the demo's own; the file is read when parsed
};

enum class SettingGroup { Tour, Light, Figure, Files, Shadows, Bloom, Sharpness, View };
constexpr int kSettingGroupCount = 8;
extern const char* const kSettingGroupTitles[kSettingGroupCount];

enum class NumberForm { Decimal, Whole, Colour };

// A setting's value: the index of a choice, the number (x) or triple, or the path.
struct SettingValue {
    int choice = 0;
    glm::vec3 numbers = glm::vec3(0.0f);
    std::string path;
};

// The values' homes: the demo's light colour and what is shown over the frame (view, overlay,
// present); every other setting lives in a process-wide record (frameState, renderSettings,
// tourControls, camera).
struct SettingPlaces {
    Demo* demo = nullptr;
    DisplayChoices* display = nullptr;
};

struct Setting {
    const char* name;
    SettingGroup group;
    SettingKind kind;
    const char* defaultText;
    std::vector<const char*> choices;  // Choice only
    float low;                         // Number and Triple
    float high;                        // kToursLength: up to the end of the tour played
    const char* meaning;
    bool stillFrame;  // false: a tour setting, which a capture's tour time T decides instead
    SettingValue (*read)(const SettingPlaces& places);
    void (*write)(SettingPlaces& places, const SettingValue& value);
    // What the panel says after the row about a value that others change; empty for none.
    std::string (*note)(const SettingPlaces& places) = nullptr;
    // Why this driver cannot honour the setting, or null; absent for settings every driver has.
    const char* (*unavailable)() = nullptr;
    // How a number reads: any decimal; a whole number (Number only); a colour R,G,B (Triple only),
    // which the panel shows as drawn.
    NumberForm form = NumberForm::Decimal;
    // File only: false with the reason when the file at a path cannot be used.
    bool (*usable)(const std::string& path, std::string& reason) = nullptr;
};

extern const std::vector<Setting> kSettings;

// The high bound of a setting that reaches to the end of the tour played (built-in or a file),
// known once the tour is installed; until then such a setting takes any time from 0.
constexpr float kToursLength = std::numeric_limits<float>::infinity();
// A setting's high bound now: its own, or the installed tour's length for kToursLength.
float settingHigh(const Setting& setting);

// A setting named on the command line and its value.
struct SettingChoice {
    int index = 0;  // into kSettings
    SettingValue value;
};

// The value text for a setting, or false with the reason (naming the setting and what it takes).
bool parseSettingValue(const Setting& setting, const std::string& text, SettingValue& value,
                       std::string& reason);
// "NAME=VALUE" as --set takes it; false with the reason.
bool parseSettingAssignment(const std::string& text, SettingChoice& choice, std::string& reason);
// The value as --set would take it ("on", "0.600", "1.000,1.000,1.000").
std::string formatSettingValue(const Setting& setting, const SettingValue& value);
bool sameSettingValue(const Setting& setting, const SettingValue& a, const SettingValue& b);
// --list-settings: one line per setting: name, default, range or choices, meaning.
std::string settingsListing();

// False with the reason when one of the choices sets, to other than its default, a setting this
// driver cannot honour. Needs a current context.
bool settingsAvailable(const std::vector<SettingChoice>& choices, std::string& reason);
// What a time of the tour takes, in the refusals of --start and tour-time alike.
constexpr const char* kToursLengthText = "0 to the tour's length";
// False with the reason when time, given as name (--start, tour-time), lies beyond the end of the
// tour to be played, of length seconds: "NAME takes 0 to the tour's length, 65, not 70".
bool timeWithinTour(const std::string& name, double time, float length, std::string& reason);
// False with the reason when one of the choices seeks beyond the end of the tour to be played,
// as timeWithinTour says: the command line is read before a tour file is.
bool settingsWithinTour(const std::vector<SettingChoice>& choices, float length,
                        std::string& reason);
// Writes each value in order.
void applySettings(const std::vector<SettingChoice>& choices, SettingPlaces& places);
// Every setting back to its default, in table order.
void resetSettings(SettingPlaces& places);
