// The settings table. Each row reads and writes its value where the frame keeps it, so the panel,
// the command line and the capture tool change the very fields the keys and the passes use.
#include "Settings.h"

#include "ArgumentEcho.h"
#include "Camera.h"
#include "Demo.h"
#include "FrameState.h"
#include "DisplayChoices.h"
#include "NumberText.h"
#include "RenderSettings.h"
#include "Textures.h"
#include "TourClock.h"
#include "UserFiles.h"

#include <GLFW/glfw3.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

// The shadows, bloom, tone, filtering, probe and anti-aliasing rows below read and write this
// record's fields directly, so the panel and --set change the same fields.
RenderSettings renderSettings;

// Indexed by SettingGroup's value, so the titles must follow the enum's order: Files is titled
// "Your figure and sky" and Sharpness "Filtering and anti-aliasing". The panel walks the groups in
// this order.
const char* const kSettingGroupTitles[kSettingGroupCount] = {
    "Tour", "Light", "Figure", "Your figure and sky", "Shadows", "Bloom and tone mapping", "Filtering and anti-aliasing",
    "View"};

namespace {

// Only the field the kind uses is set; the rest keep SettingValue's defaults (choice 0, zero
// vector, empty path).
SettingValue choiceValue(int choice) {
    SettingValue value;
    value.choice = choice;
    return value;
}

// A Number's value lives in numbers.x with y and z left at 0, which is what sameSettingValue's
// whole-vector compare against a parsed value relies on.
SettingValue numberValue(float number) {
    SettingValue value;
    value.numbers.x = number;
    return value;
}

SettingValue tripleValue(const glm::vec3& numbers) {
    SettingValue value;
    value.numbers = numbers;
    return value;
}

// On/off rows list "on" first, so choice 0 means on. Rows with other pairs, such as {"off","box"}
// or {"soft","hard"}, test the choice index themselves instead.
SettingValue onOff(bool on) { return choiceValue(on ? 0 : 1); }
bool isOn(const SettingValue& value) { return value.choice == 0; }

// The demo's own file reads back as kBuiltIn rather than as an empty path, so it compares equal to
// the default text and formats as --set would take it.
SettingValue pathValue(const std::string& path) {
    SettingValue value;
    value.path = path.empty() ? kBuiltIn : path;
    return value;
}

// A figure or sky that cannot be shown (a file changed since it was checked, or a driver's
// limit) is reported in one line, and what was shown stays.
void showFile(SettingPlaces& places, const char* name, const std::string& shown,
              const SettingValue& value,
              bool (*show)(Demo&, const std::string&, std::string&)) {
    // Nothing is loaded when the asked path is already the one shown, an empty shown path counting
    // as kBuiltIn; so a reset or a repeated apply calls show only for a real change.
    if (value.path == (shown.empty() ? kBuiltIn : shown)) return;
    std::string reason;
    // The failure is only printed: write returns as usual, and the row still reads back the path
    // that is shown.
    if (!show(*places.demo, value.path, reason))
        std::cout << name << " cannot use " << value.path << ": " << reason << std::endl;
}

// Pausing and resuming both hand the tour clock the current GLFW time, the moment of the change.
void setPaused(bool paused) {
    if (paused)
        pauseTour(glfwGetTime());
    else
        resumeTour(glfwGetTime());
}

// Any decimal within float range is read first and the range is checked apart, so both non-numbers
// and out-of-range numbers give false. Example: "0.05" as a double lies just below 0.05f, so a
// double compare would refuse exposure's own low bound; cast to float it equals low and passes.
bool parseNumber(const std::string& text, float low, float high, float& number) {
    double value = 0.0;
    if (!readDecimalIn(text, -FLT_MAX, FLT_MAX, value)) return false;
    // Compared as the float it is kept as, so that a bound written out ("0.05") is inside.
    number = static_cast<float>(value);
    return number >= low && number <= high;
}

// What a setting takes, for refusals and --list-settings. The tour-length text comes first because
// until a tour is installed tour-time's bound is infinite. Once a tour of 65 s is installed, the
// bound reads "0 to 65".
std::string rangeText(const Setting& setting) {
    char text[96];
    if (settingHigh(setting) == kToursLength) return kToursLengthText;
    if (setting.kind == SettingKind::File) return std::string(kBuiltIn) + "|PATH";
    if (setting.kind == SettingKind::Choice) {
        std::string choices;
        for (const char* choice : setting.choices) {
            choices += (choices.empty() ? "" : "|") + std::string(choice);
        }
        return choices;
    }
    // %g keeps the bounds short: shadow-softness gives "0.001 to 0.03", exposure "0.05 to 8".
    std::snprintf(text, sizeof text, "%g to %g", setting.low, settingHigh(setting));
    // Anisotropy reads "a whole number from 1 to 16".
    if (setting.form == NumberForm::Whole) return std::string("a whole number from ") + text;
    if (setting.kind != SettingKind::Triple) return text;
    // Triples name their parts: light-color gives "R,G,B each 0 to 1", capture-center "X,Y,Z each
    // -8 to 8".
    return (setting.form == NumberForm::Colour ? "R,G,B each " : "X,Y,Z each ") + std::string(text);
}

// The figure shown now and the tour's next switch, e.g. "now glass; mirror at 53 s".
std::string figureNote(const SettingPlaces&) {
    // The places go unused: the figure shown and the next switch come from the process-wide
    // frameState and camera. The switch time is printed rounded to whole seconds, and only the
    // figure shown is named when no switch is coming.
    const char* shown = frameState.useReflection ? "mirror" : "glass";
    const FigureSwitch next = nextFigureSwitch(camera);
    char text[96];
    if (!next.coming)
        std::snprintf(text, sizeof text, "now %s", shown);
    else
        std::snprintf(text, sizeof text, "now %s; the tour: %s at %.0f s", shown,
                      next.toGlass ? "glass" : "mirror", next.tourTime);
    return text;
}

}  // namespace

// Only a kToursLength bound is replaced, and only once tourLength() is nonzero; before that the
// infinite bound stands, so any time from 0 passes.
float settingHigh(const Setting& setting) {
    if (setting.high != kToursLength || tourLength() == 0.0f) return setting.high;
    return tourLength();
}

// clang-format off
const std::vector<Setting> kSettings = {
    {"tour", SettingGroup::Tour, SettingKind::Choice, "play", {"play", "pause"}, 0.0f, 0.0f,
     "play or hold the tour, the light and the colour cycle", false,
     [](const SettingPlaces&) { return choiceValue(tourControls.paused ? 1 : 0); },
     [](SettingPlaces&, const SettingValue& v) { setPaused(v.choice == 1); }},
    {"tour-time", SettingGroup::Tour, SettingKind::Number, "0", {}, 0.0f, kToursLength,
     "seek the tour to this time, seconds (pose, figure and light as a capture of it)", false,
     [](const SettingPlaces&) { return numberValue(camera.pathTime); },
     [](SettingPlaces&, const SettingValue& v) { seekTour(v.numbers.x); }},
    {"tour-speed", SettingGroup::Tour, SettingKind::Number, "1", {}, 0.25f, 4.0f,
     "tour seconds per second", false,
     [](const SettingPlaces&) { return numberValue(tourControls.speed); },
     [](SettingPlaces&, const SettingValue& v) { tourControls.speed = v.numbers.x; }},
    {"free-flight", SettingGroup::Tour, SettingKind::Choice, "off", {"on", "off"}, 0.0f, 0.0f,
     "fly with W/S/A/D and the mouse instead of the tour (as Q)", false,
     [](const SettingPlaces&) { return onOff(!frameState.playCameraPath); },
     [](SettingPlaces&, const SettingValue& v) { setFreeFlight(isOn(v)); }},
    {"fly-speed", SettingGroup::Tour, SettingKind::Number, "5", {}, 0.5f, 10.0f,
     "free flight's metres per second with W/S/A/D; slower for fine moves on a slow frame", true,
     [](const SettingPlaces&) { return numberValue(camera.speed); },
     [](SettingPlaces&, const SettingValue& v) { camera.speed = v.numbers.x; }},

    {"light-animation", SettingGroup::Light, SettingKind::Choice, "on", {"on", "off"}, 0.0f, 0.0f,
     "swing the light along z; off holds it where it is", true,
     [](const SettingPlaces&) { return onOff(tourControls.animateLightPosition); },
     [](SettingPlaces&, const SettingValue& v) { tourControls.animateLightPosition = isOn(v); }},
    // Before the colour animation, which a colour turns off: so resetting every setting in this
    // order leaves the animation on.
    {"light-color", SettingGroup::Light, SettingKind::Triple, "1,1,1", {}, 0.0f, 1.0f,
     "the light's colour, R,G,B; setting it turns the colour cycle off", true,
     [](const SettingPlaces& p) { return tripleValue(p.demo->targets.lightColor); },
     [](SettingPlaces& p, const SettingValue& v) {
         p.demo->targets.lightColor = v.numbers;
         frameState.animateLightColor = false;
     },
     nullptr, nullptr, NumberForm::Colour},
    {"light-color-animation", SettingGroup::Light, SettingKind::Choice, "on", {"on", "off"}, 0.0f,
     0.0f, "cycle the light's red and green (as C)", true,
     [](const SettingPlaces&) { return onOff(frameState.animateLightColor); },
     [](SettingPlaces&, const SettingValue& v) { frameState.animateLightColor = isOn(v); }},

    {"figure", SettingGroup::Figure, SettingKind::Choice, "mirror", {"mirror", "glass"}, 0.0f,
     0.0f, "the figure the tour starts with; its switches (7 s, 53 s) and R flip the one shown",
     true,
     [](const SettingPlaces&) { return choiceValue(tourControls.glassAtStart ? 1 : 0); },
     [](SettingPlaces&, const SettingValue& v) { setTourStartFigure(v.choice == 1); },
     figureNote},
    {"refractive-index", SettingGroup::Figure, SettingKind::Number, "1.54", {}, 1.0f, 2.5f,
     "the glass's index of refraction (as Up/Down)", true,
     [](const SettingPlaces&) { return numberValue(frameState.refractiveIndex); },
     [](SettingPlaces&, const SettingValue& v) { frameState.refractiveIndex = v.numbers.x; }},
    {"probe-parallax", SettingGroup::Figure, SettingKind::Choice, "off", {"off", "box"}, 0.0f,
     0.0f, "box: the figure looks its probe up where its rays meet the room's box, not at infinity",
     true,
     [](const SettingPlaces&) { return choiceValue(renderSettings.probeParallax ? 1 : 0); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.probeParallax = v.choice == 1; }},
    {"capture-center", SettingGroup::Figure, SettingKind::Triple, "0,-3.5,3", {}, -8.0f, 8.0f,
     "where the figure's live cube map is captured, X,Y,Z (as X/Y/Z)", true,
     [](const SettingPlaces&) { return tripleValue(frameState.captureCenter); },
     [](SettingPlaces&, const SettingValue& v) { frameState.captureCenter = v.numbers; }},

    {"figure-model", SettingGroup::Files, SettingKind::File, kBuiltIn, {}, 0.0f, 0.0f,
     "a model file (OBJ, glTF, FBX...) as the figure: its spot, height and floor; or drop it",
     true,
     [](const SettingPlaces& p) { return pathValue(p.demo->files.figurePath); },
     [](SettingPlaces& p, const SettingValue& v) {
         showFile(p, "figure-model", p.demo->files.figurePath, v, showFigureFile);
     },
     nullptr, nullptr, NumberForm::Decimal, figureFileUsable},
    {"sky", SettingGroup::Files, SettingKind::File, kBuiltIn, {}, 0.0f, 0.0f,
     "a folder of six faces named as ours, or an equirect PNG, JPEG or .hdr; or drop it", true,
     [](const SettingPlaces& p) { return pathValue(p.demo->files.skyPath); },
     [](SettingPlaces& p, const SettingValue& v) {
         showFile(p, "sky", p.demo->files.skyPath, v, showSkyPath);
     },
     nullptr, nullptr, NumberForm::Decimal, skyPathUsable},

    {"shadows", SettingGroup::Shadows, SettingKind::Choice, "soft", {"soft", "hard"}, 0.0f, 0.0f,
     "soft: a rotated disk of up to 12 filtered taps; hard: one filtered tap", true,
     [](const SettingPlaces&) { return choiceValue(renderSettings.hardShadows ? 1 : 0); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.hardShadows = v.choice == 1; }},
    {"shadow-softness", SettingGroup::Shadows, SettingKind::Number, "0.006", {}, 0.001f, 0.03f,
     "soft shadows' disk radius per metre from the light", true,
     [](const SettingPlaces&) { return numberValue(renderSettings.penumbraAngle); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.penumbraAngle = v.numbers.x; }},

    {"bloom", SettingGroup::Bloom, SettingKind::Choice, "on", {"on", "off"}, 0.0f, 0.0f,
     "add the blurred bright parts to the image", true,
     [](const SettingPlaces&) { return onOff(renderSettings.bloom); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.bloom = isOn(v); }},
    {"bloom-strength", SettingGroup::Bloom, SettingKind::Number, "0.6", {}, 0.0f, 2.0f,
     "share of the bright parts' light spread into the glow", true,
     [](const SettingPlaces&) { return numberValue(renderSettings.bloomStrength); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.bloomStrength = v.numbers.x; }},
    {"exposure", SettingGroup::Bloom, SettingKind::Number, "1", {}, 0.05f, 8.0f,
     "scale of the HDR image before the tone curve", true,
     [](const SettingPlaces&) { return numberValue(renderSettings.exposure); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.exposure = v.numbers.x; }},
    {"tone-curve", SettingGroup::Bloom, SettingKind::Choice, "filmic",
     {"filmic", "reinhard", "clamp"}, 0.0f, 0.0f,
     "HDR to display: ACES filmic fit, Reinhard x/(1+x), or a plain clamp", true,
     [](const SettingPlaces&) { return choiceValue(static_cast<int>(renderSettings.toneCurve)); },
     [](SettingPlaces&, const SettingValue& v) {
         // The choice index is cast straight to ToneCurve and back in the read, so the order
         // filmic, reinhard, clamp must match the enum's values.
         renderSettings.toneCurve = static_cast<ToneCurve>(v.choice);
     }},

    {"anisotropy", SettingGroup::Sharpness, SettingKind::Number, "1", {}, 1.0f, 16.0f,
     "anisotropic filtering of the material images, samples per pixel at most (1: trilinear)",
     true,
     [](const SettingPlaces&) { return numberValue(renderSettings.anisotropy); },
     [](SettingPlaces& p, const SettingValue& v) {
         // The value is stored even when the driver lacks anisotropy, so the row still reads it
         // back; only the material samplers are left untouched then.
         renderSettings.anisotropy = v.numbers.x;
         if (anisotropyUnavailableReason() == nullptr)
             setMaterialAnisotropy(p.demo->scene, v.numbers.x);
     },
     nullptr, anisotropyUnavailableReason, NumberForm::Whole},
    {"antialiasing", SettingGroup::Sharpness, SettingKind::Choice, "off", {"off", "fxaa"}, 0.0f,
     0.0f, "fxaa: smooth the finished picture's edges in a pass after the composite", true,
     [](const SettingPlaces&) { return choiceValue(renderSettings.antialiasing ? 1 : 0); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.antialiasing = v.choice == 1; }},
    {"specular-aa", SettingGroup::Sharpness, SettingKind::Choice, "off", {"on", "off"}, 0.0f, 0.0f,
     "widen highlights by how much the normal map's normals disagree within the pixel", true,
     [](const SettingPlaces&) { return onOff(renderSettings.specularAntialiasing); },
     [](SettingPlaces&, const SettingValue& v) { renderSettings.specularAntialiasing = isOn(v); }},

    {"view", SettingGroup::View, SettingKind::Choice, "final", viewNames(), 0.0f, 0.0f,
     "the image shown: the frame or one of its targets (as F2)", true,
     [](const SettingPlaces& p) { return choiceValue(static_cast<int>(p.display->view)); },
     [](SettingPlaces& p, const SettingValue& v) {
         // The choice index is cast to View and back, so the position of a name in viewNames() is
         // that View's value.
         p.display->view = static_cast<View>(v.choice);
     }},
    {"overlay", SettingGroup::View, SettingKind::Choice, "off", {"on", "off"}, 0.0f, 0.0f,
     "the statistics overlay (as F1)", true,
     [](const SettingPlaces& p) { return onOff(p.display->overlayShown); },
     [](SettingPlaces& p, const SettingValue& v) { p.display->overlayShown = isOn(v); }},
    {"present", SettingGroup::View, SettingKind::Choice, "fixed", {"fixed", "fit"}, 0.0f, 0.0f,
     "fixed: the 1280x960 frame at the window's lower left; fit: scaled into the window", true,
     [](const SettingPlaces& p) { return choiceValue(p.display->fitToWindow ? 1 : 0); },
     [](SettingPlaces& p, const SettingValue& v) { p.display->fitToWindow = v.choice == 1; }},
};
// clang-format on

bool parseSettingValue(const Setting& setting, const std::string& text, SettingValue& value,
                       std::string& reason) {
    // Cleared first so that fields this kind does not use stay at their defaults, which
    // sameSettingValue's compare of the numbers vector depends on.
    value = SettingValue{};
    bool good = false;
    // Matching is exact and case-sensitive; with no match good stays false and choice stays 0.
    if (setting.kind == SettingKind::Choice) {
        for (std::size_t i = 0; i < setting.choices.size(); ++i) {
            if (text == setting.choices[i]) {
                value.choice = static_cast<int>(i);
                good = true;
            }
        }
    } else if (setting.kind == SettingKind::File) {
        value.path = text;
        std::string why;
        // The default text is accepted without asking usable. An empty text gets no file reason:
        // it falls through to the generic "takes kBuiltIn|PATH" refusal below.
        good = text == setting.defaultText || (!text.empty() && setting.usable(text, why));
        if (!good && !text.empty()) {
            reason = std::string(setting.name) + " cannot use \"" + echoedArgument(text) +
                     "\": " + why;
            return false;
        }
    } else if (setting.kind == SettingKind::Number) {
        // A Whole number must also have no fraction: anisotropy "4" passes, while "4.5" is in
        // range yet refused.
        good = parseNumber(text, setting.low, settingHigh(setting), value.numbers.x) &&
               (setting.form != NumberForm::Whole ||
                value.numbers.x == std::floor(value.numbers.x));
    } else {
        // Split at commas. The count < 3 test comes before the index, so a fourth part is refused
        // without writing past z. getline yields no empty last field, so "1,1,1," still counts 3;
        // the trailing-comma test refuses it. For empty text the count stays 0, and text.back() is
        // never reached.
        std::stringstream parts(text);
        std::string part;
        int count = 0;
        good = true;
        while (std::getline(parts, part, ',')) {
            good = good && count < 3 &&
                   parseNumber(part, setting.low, setting.high, value.numbers[count]);
            ++count;
        }
        good = good && count == 3 && text.back() != ',';
    }
    // One refusal form for every kind, e.g. exposure with "9" gives: exposure takes 0.05 to 8, not
    // "9".
    if (!good)
        reason = std::string(setting.name) + " takes " + rangeText(setting) + ", not \"" +
                 echoedArgument(text) + "\"";
    return good;
}

// Only the first '=' splits, so a value may itself contain '='. The index is set before the value
// is parsed, so it names the row even when the value is refused.
bool parseSettingAssignment(const std::string& text, SettingChoice& choice, std::string& reason) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        reason = "--set takes NAME=VALUE, not \"" + echoedArgument(text) + "\"";
        return false;
    }
    const std::string name = text.substr(0, equals);
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (name != kSettings[i].name) continue;
        choice.index = static_cast<int>(i);
        return parseSettingValue(kSettings[i], text.substr(equals + 1), choice.value, reason);
    }
    reason = "no setting named \"" + echoedArgument(name) + "\" (--list-settings lists them)";
    return false;
}

// Numbers are written with three decimals, as --set reads them back. A Choice's value.choice must
// be a valid index into choices.
std::string formatSettingValue(const Setting& setting, const SettingValue& value) {
    char text[96];
    switch (setting.kind) {
        case SettingKind::Choice: return setting.choices[value.choice];
        case SettingKind::File: return value.path;
        case SettingKind::Number: std::snprintf(text, sizeof text, "%.3f", value.numbers.x); break;
        case SettingKind::Triple:
            std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", value.numbers.x, value.numbers.y,
                          value.numbers.z);
            break;
    }
    return text;
}

// Only the fields the kind uses are compared; Number and Triple compare the whole vector, so both
// sides need the same unused y and z.
bool sameSettingValue(const Setting& setting, const SettingValue& a, const SettingValue& b) {
    if (setting.kind == SettingKind::Choice) return a.choice == b.choice;
    if (setting.kind == SettingKind::File) return a.path == b.path;
    return a.numbers == b.numbers;
}

// Columns are padded to 22, 9 and 34 characters; a longer entry pushes the rest of its line right,
// and snprintf cuts a line at 319 characters.
std::string settingsListing() {
    std::string listing;
    char line[320];
    for (const Setting& setting : kSettings) {
        std::snprintf(line, sizeof line, "%-22s %-9s %-34s %s\n", setting.name, setting.defaultText,
                      rangeText(setting).c_str(), setting.meaning);
        listing += line;
    }
    return listing;
}

namespace {

// The setting's default, parsed.
SettingValue defaultSettingValue(const Setting& setting) {
    // The reason is discarded; a File default is accepted as its own text without reading any
    // file.
    SettingValue value;
    std::string unused;
    parseSettingValue(setting, setting.defaultText, value, unused);
    return value;
}

}  // namespace

// A choice is refused only when its row has an unavailable hook that names a reason on this driver
// and the value differs from the default. So anisotropy=1 passes where anisotropy is unavailable,
// while anisotropy=8 is refused. The first refused choice ends the check.
bool settingsAvailable(const std::vector<SettingChoice>& choices, std::string& reason) {
    for (const SettingChoice& choice : choices) {
        const Setting& setting = kSettings[choice.index];
        if (setting.unavailable == nullptr || setting.unavailable() == nullptr) continue;
        if (sameSettingValue(setting, choice.value, defaultSettingValue(setting))) continue;
        reason = std::string(setting.name) + " cannot be used here: " + setting.unavailable();
        return false;
    }
    return true;
}

// A time equal to the length passes; only the upper end is checked here, the parser having already
// refused negatives through the setting's low bound.
bool timeWithinTour(const std::string& name, double time, float length, std::string& reason) {
    if (time <= length) return true;
    char text[96];
    std::snprintf(text, sizeof text, " takes %s, %g, not %g", kToursLengthText, length, time);
    reason = name + text;
    return false;
}

// Only rows whose table bound is kToursLength are checked. They are checked against the length
// given rather than settingHigh, because the tour to be played may not be installed yet.
bool settingsWithinTour(const std::vector<SettingChoice>& choices, float length,
                        std::string& reason) {
    for (const SettingChoice& choice : choices) {
        const Setting& setting = kSettings[choice.index];
        if (setting.high == kToursLength &&
            !timeWithinTour(setting.name, choice.value.numbers.x, length, reason))
            return false;
    }
    return true;
}

// Written in the order given, so a later choice for the same setting wins, and a light-color given
// after light-color-animation=on turns the cycle off again.
void applySettings(const std::vector<SettingChoice>& choices, SettingPlaces& places) {
    for (const SettingChoice& choice : choices) kSettings[choice.index].write(places, choice.value);
}

// Each default is parsed afresh on every reset. The File rows pass through showFile, which loads
// nothing when the built-in is already shown.
void resetSettings(SettingPlaces& places) {
    for (const Setting& setting : kSettings) setting.write(places, defaultSettingValue(setting));
}
