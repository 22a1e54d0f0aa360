// The settings table on the command line: --set takes every name with a value in its range or
// among its choices and refuses anything else with the reason (status 2, before any window);
// --list-settings prints one line per setting and ends with status 0; the tour time reaches to the
// end of the tour installed; the guide names every setting.
#include "Camera.h"
#include "Options.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct GoodCase {
    const char* assignment;
    const char* name;
    const char* formatted;  // the value as formatSettingValue writes it back
};

const GoodCase kGoodCases[] = {
    {"exposure=2", "exposure", "2.000"},
    {"exposure=0.05", "exposure", "0.050"},
    {"bloom=off", "bloom", "off"},
    {"bloom-strength=1.5", "bloom-strength", "1.500"},
    {"tone-curve=reinhard", "tone-curve", "reinhard"},
    {"tone-curve=clamp", "tone-curve", "clamp"},
    {"shadows=hard", "shadows", "hard"},
    {"shadow-softness=0.02", "shadow-softness", "0.020"},
    {"figure=glass", "figure", "glass"},
    {"refractive-index=1.1", "refractive-index", "1.100"},
    {"light-animation=off", "light-animation", "off"},
    {"tour-speed=0.25", "tour-speed", "0.250"},
    {"tour=pause", "tour", "pause"},
    {"tour-time=65", "tour-time", "65.000"},
    {"free-flight=on", "free-flight", "on"},
    {"fly-speed=0.5", "fly-speed", "0.500"},
    {"light-color-animation=off", "light-color-animation", "off"},
    {"light-color=1,0.5,0.25", "light-color", "1.000,0.500,0.250"},
    {"capture-center=0,-3.5,3", "capture-center", "0.000,-3.500,3.000"},
    {"view=probe", "view", "probe"},
    {"overlay=on", "overlay", "on"},
    {"present=fit", "present", "fit"},
    {"anisotropy=4", "anisotropy", "4.000"},
};

struct BadCase {
    const char* assignment;
    const char* reason;
};

const BadCase kBadCases[] = {
    {"glow=1", "no setting named \"glow\" (--list-settings lists them)"},
    {"exposure", "--set takes NAME=VALUE, not \"exposure\""},
    {"=1", "no setting named \"\" (--list-settings lists them)"},
    {"exposure=", "exposure takes 0.05 to 8, not \"\""},
    {"exposure=0", "exposure takes 0.05 to 8, not \"0\""},
    {"exposure=9", "exposure takes 0.05 to 8, not \"9\""},
    {"exposure=nan", "exposure takes 0.05 to 8, not \"nan\""},
    {"exposure=2x", "exposure takes 0.05 to 8, not \"2x\""},
    {"bloom=maybe", "bloom takes on|off, not \"maybe\""},
    {"bloom=ON", "bloom takes on|off, not \"ON\""},
    {"tone-curve=aces", "tone-curve takes filmic|reinhard|clamp, not \"aces\""},
    {"tour-speed=8", "tour-speed takes 0.25 to 4, not \"8\""},
    {"fly-speed=0.4", "fly-speed takes 0.5 to 10, not \"0.4\""},
    {"light-color=1,1", "light-color takes R,G,B each 0 to 1, not \"1,1\""},
    {"light-color=1,1,1,", "light-color takes R,G,B each 0 to 1, not \"1,1,1,\""},
    {"light-color=1,1,1,1", "light-color takes R,G,B each 0 to 1, not \"1,1,1,1\""},
    {"light-color=1,,1", "light-color takes R,G,B each 0 to 1, not \"1,,1\""},
    {"light-color=2,1,1", "light-color takes R,G,B each 0 to 1, not \"2,1,1\""},
    {"anisotropy=2.5", "anisotropy takes a whole number from 1 to 16, not \"2.5\""},
    {"anisotropy=17", "anisotropy takes a whole number from 1 to 16, not \"17\""},
};

TEST(Settings, SetTakesEveryNameWithAValueInRange) {
    for (const GoodCase& c : kGoodCases) {
        SCOPED_TRACE(c.assignment);
        const CommandLine line = parseCommandLine({"--set", c.assignment, "--set", "bloom=on"});
        ASSERT_TRUE(line.run) << line.output;
        ASSERT_EQ(line.options.settings.size(), 2u);
        const SettingChoice& choice = line.options.settings[0];
        const Setting& setting = kSettings[choice.index];
        EXPECT_STREQ(setting.name, c.name);
        EXPECT_EQ(formatSettingValue(setting, choice.value), c.formatted);
    }
}

TEST(Settings, SetRefusesBadNamesAndValuesWithTheReason) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.assignment);
        const CommandLine line = parseCommandLine({"--overlay", "--set", c.assignment});
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitStatus, 2);
        EXPECT_TRUE(line.toStandardError);
        EXPECT_EQ(firstLine(line.output), std::string("vantorrick: ") + c.reason);
    }
    const CommandLine missing = parseCommandLine({"--set"});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(firstLine(missing.output), "vantorrick: --set needs a value");
}

// The tour time reaches to the end of the tour installed, built-in or a file; before one is
// installed any time from 0 is taken.
TEST(Settings, TourTimeReachesTheEndOfTheInstalledTour) {
    struct Case {
        std::vector<float> pathEndTimes;
        const char* time;
        const char* reason;  // empty: taken
    };
    // clang-format off
    const Case cases[] = {
        {{}, "1000", ""},
        {{}, "-1", "tour-time takes 0 to the tour's length, not \"-1\""},
        {{2.0f, 65.0f}, "65", ""},
        {{2.0f, 65.0f}, "65.5", "tour-time takes 0 to 65, not \"65.5\""},
        {{0.5f, 2.0f}, "2", ""},
        {{0.5f, 2.0f}, "3", "tour-time takes 0 to 2, not \"3\""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        camera.pathEndTimes = c.pathEndTimes;
        SettingChoice choice;
        std::string reason;
        EXPECT_EQ(parseSettingAssignment(std::string("tour-time=") + c.time, choice, reason),
                  *c.reason == '\0');
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(Settings, EveryDefaultIsAValueOfItsOwnSetting) {
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        SettingValue value;
        std::string reason;
        EXPECT_TRUE(parseSettingValue(setting, setting.defaultText, value, reason)) << reason;
        // What the panel and --set write back is read again as the same value.
        SettingValue again;
        EXPECT_TRUE(parseSettingValue(setting, formatSettingValue(setting, value), again, reason));
        EXPECT_TRUE(sameSettingValue(setting, value, again));
    }
}

// The guide's table of settings (docs/using.md, under "## Settings") has one row per group, in
// the panel's order, naming in backticks exactly the settings of that group.
TEST(Settings, TheGuidesTableNamesEverySettingInItsGroup) {
    std::ifstream guide(std::string(VANTORRICK_TESTS_DIR) + "/../docs/using.md");
    ASSERT_TRUE(guide) << "docs/using.md";
    std::vector<std::string> titles;
    std::map<std::string, std::set<std::string>> namesByTitle;
    bool inSection = false;
    for (std::string line; std::getline(guide, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Settings";
        if (!inSection || line.rfind("| ", 0) != 0) continue;
        const std::size_t cellEnd = line.find(" |", 2);
        const std::string title = line.substr(2, cellEnd - 2);
        if (title == "group") continue;
        titles.push_back(title);
        for (std::size_t open = line.find('`', cellEnd); open != std::string::npos;) {
            const std::size_t close = line.find('`', open + 1);
            namesByTitle[title].insert(line.substr(open + 1, close - open - 1));
            open = line.find('`', close + 1);
        }
    }
    EXPECT_EQ(titles, std::vector<std::string>(std::begin(kSettingGroupTitles),
                                               std::end(kSettingGroupTitles)));
    std::map<std::string, std::set<std::string>> tableNames;
    for (const Setting& setting : kSettings)
        tableNames[kSettingGroupTitles[static_cast<int>(setting.group)]].insert(setting.name);
    EXPECT_EQ(namesByTitle, tableNames);
}

// A tenth of the default speed: a frame of a third of a second flies a sixth of a metre.
TEST(Settings, FlySpeedSetsHowFarFreeFlightMovesInAFrame) {
    const Camera saved = camera;
    camera = Camera{};
    updateVectors(camera);
    SettingChoice choice;
    std::string reason;
    ASSERT_TRUE(parseSettingAssignment("fly-speed=0.5", choice, reason)) << reason;
    SettingPlaces places;
    applySettings({choice}, places);
    move(camera, CameraMovement::Forward, 1.0f / 3.0f);
    EXPECT_NEAR(camera.position.z, 3.0f - 0.5f / 3.0f, 1e-6f);
    camera = saved;
}

TEST(Settings, ListSettingsPrintsALineForEachSettingAndEnds) {
    const CommandLine line = parseCommandLine({"--set", "exposure=2", "--list-settings"});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_FALSE(line.toStandardError);
    std::istringstream lines(line.output);
    std::string text;
    std::size_t i = 0;
    while (std::getline(lines, text)) {
        ASSERT_LT(i, kSettings.size());
        const Setting& setting = kSettings[i++];
        SCOPED_TRACE(text);
        // name, default, range or choices, meaning: in that order on the line.
        std::istringstream fields(text);
        std::string name, defaultText, range;
        fields >> name >> defaultText >> range;
        EXPECT_EQ(name, setting.name);
        EXPECT_EQ(defaultText, setting.defaultText);
        EXPECT_NE(text.find(setting.meaning), std::string::npos);
    }
    EXPECT_EQ(i, kSettings.size());
    EXPECT_EQ(line.output.back(), '\n');
}

}  // namespace
