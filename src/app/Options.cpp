// The command line, read in one pure function so that its every answer can be checked by a table.
// A mistake ends the program with status 2 before any window opens: a script that asked for
// something the demo cannot do learns it at once, not after a minute of frames.
#include "Options.h"

#include "ArgumentEcho.h"
#include "Camera.h"
#include "DebugView.h"
#include "InstrumentKeys.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "Settings.h"
#include "TourClock.h"

// The usage and the keys around what the views' and the inspection keys' tables supply.
const char* const kUsageBeforeViews =
    "usage: vantorrick [--free] [--start SECONDS] [--frames N] [--overlay] [--view NAME]\n"
    "                  [--tour FILE] [--record FILE] [--set NAME=VALUE]... [--list-settings]\n"
    "                  [--gl-debug] [--renderdoc-frame N]\n"
    "  --free           start in free flight (the tour off, as after Q)\n"
    "  --start SECONDS  start the tour at that time (0 to the tour's length)\n"
    "  --frames N       end with status 0 after N frames\n"
    "  --overlay        start with the overlay shown (F1)\n"
    "  --view NAME      start in a view (F2): ";
const char* const kUsageAfterViews =
    "\n"
    "  --tour FILE      play the tour in FILE (what Enter prints) instead of the built-in one\n"
    "  --record FILE    Enter also saves the recorded keyframes to FILE as a tour\n"
    "  --set NAME=VALUE start with a setting changed (repeatable; F3 shows them all)\n"
    "  --list-settings  print every setting's name, default, range and meaning, and end\n"
    "  --gl-debug       ask for a debug context, say if it came, print each driver message once\n"
    "  --renderdoc-frame N  capture frame N with RenderDoc and print where the capture went\n"
    "  --help           print this and the keys, and end\n"
    "Without options the demo plays its tour until Escape.\n";

// Keys are read once per frame, and frames can take a third of a second: a key that acts while
// held acts in every frame it is down, which the user had better know.
const char* const kKeysBeforeInstruments =
    "keys (those marked * only in free flight):\n"
    "  Q                switch between the tour and free flight\n"
    "  W S A D *        fly forward, back, left, right\n"
    "  mouse, wheel     turn the camera, zoom\n"
    "  F                print the frames per second once a second on/off\n"
    "  C                light-colour animation on/off\n"
    "  R *              mirror or glass figure\n"
    "  X Y Z *          capture centre +0.1 on that axis (-0.1 with Left Shift)\n"
    "  Up Down *        refractive index +0.01 / -0.01\n"
    "  Delete *         record the camera as a keyframe\n"
    "  Enter *          print the recorded keyframes as C++ source\n";
const char* const kKeysAfterInstruments =
    "  Escape           quit\n"
    "F, C, Delete, Enter, X Y Z and Up Down act once per frame while held, not once per press:\n"
    "a hold of a second at three frames per second flips F or C three times, records three\n"
    "keyframes or steps three times. Q, R, F1, F2, F3, F5 and F12 act once per press. Every\n"
    "press acts once: the presses made between two frames act one a frame, in the order made\n"
    "(three Delete taps record three keyframes over the next three frames), and Shift counts for\n"
    "a press of X, Y, Z or F2 only when it was down at that press.\n";

// The view names sit between the two texts, so the "--view NAME" line ends with them and each
// later option starts on its own line.
std::string demoUsage() { return kUsageBeforeViews + viewNamesText(" or ") + kUsageAfterViews; }

// The inspection keys' rows from their table fall between the plain keys and Escape, and the note
// on held keys follows them.
std::string demoKeys() {
    return kKeysBeforeInstruments + instrumentKeysHelp() + kKeysAfterInstruments;
}

namespace {

// The upper bounds for --start (a day, in seconds) and for both counts, matching the "1 to
// 1000000000" in the count's refusal.
constexpr double kLongestStart = 86400.0;
constexpr long kMostFrames = 1000000000L;

// Every refusal gives status 2 on standard error, with the reason first and then the whole usage,
// so the valid spellings are shown right beside the mistake.
CommandLine mistake(const std::string& reason) {
    CommandLine line;
    line.run = false;
    line.exitStatus = 2;
    line.toStandardError = true;
    line.output = "vantorrick: " + reason + "\n" + demoUsage();
    return line;
}

}  // namespace

// The readers below write into line.options by reference as the words are read, so a command line
// refused halfway has already filled part of them. The mistake path then returns a fresh
// CommandLine and drops that work.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    DemoOptions& options = line.options;
    std::string endText;  // what --help or --list-settings prints instead of a run
    // Stores the text for --help, -h or --list-settings to print. Because their rows end reading,
    // any later word, even an unknown one, is never checked.
    const auto ending = [&endText](std::string (*text)()) {
        return [&endText, text](const std::string&, std::string&) {
            endText = text();
            return true;
        };
    };
    // --overlay and --view are spellings of two settings, read and refused as --set is.
    const auto setting = [&options](const std::string& prefix) {
        // --overlay and --view become "--set" text: with no value "--overlay" becomes
        // "overlay=on", and "--view x" becomes "view=x". Both go through the same parser, so their
        // refusals read like --set's.
        return [&options, prefix](const std::string& value, std::string& reason) {
            SettingChoice choice;
            if (!parseSettingAssignment(prefix + value, choice, reason)) return false;
            options.settings.push_back(choice);
            return true;
        };
    };
    const auto count = [](const char* name, long& into) {
        return [name, &into](const std::string& value, std::string& reason) {
            // Zero is refused here, although a frameLimit of 0 means no limit and a renderDocFrame
            // of 0 means no capture. Those defaults are reachable only by leaving the option out.
            if (readCountIn(value, 1, kMostFrames, into)) return true;
            reason = std::string(name) + " takes a whole number from 1 to 1000000000, not \"" +
                     echoedArgument(value) + "\"";
            return false;
        };
    };
    const auto fileName = [](const char* name, std::string& into) {
        return [name, &into](const std::string& value, std::string& reason) {
            // The value is stored before the check, so a refused empty name still overwrites the
            // field.
            into = value;
            if (!value.empty()) return true;
            reason = std::string(name) + " needs a file name";
            return false;
        };
    };
    const std::vector<Option> table = {
        {"--help", false, ending([] { return demoUsage() + demoKeys(); }), true},
        {"-h", false, ending([] { return demoUsage() + demoKeys(); }), true},
        {"--list-settings", false, ending(settingsListing), true},
        {"--set", true, setting("")},
        {"--overlay", false, setting("overlay=on")},
        {"--view", true, setting("view=")},
        {"--free", false, turnsOn(options.freeFlight)},
        {"--gl-debug", false, turnsOn(options.glDebug)},
        {"--renderdoc-frame", true, count("--renderdoc-frame", options.renderDocFrame)},
        {"--start", true,
         [&options](const std::string& value, std::string& reason) {
             // startGiven holds the result, so a refused --start leaves it false as well as
             // refusing the command line.
             options.startGiven = readDecimalIn(value, 0.0, kLongestStart, options.startTime);
             if (!options.startGiven)
                 reason = std::string("--start takes ") + kToursLengthText + ", not \"" +
                          echoedArgument(value) + "\"";
             return options.startGiven;
         }},
        {"--frames", true, count("--frames", options.frameLimit)},
        {"--tour", true, fileName("--tour", options.tourFile)},
        {"--record", true, fileName("--record", options.recordFile)},
    };
    std::string reason;
    if (!readOptions(args, table, reason)) return mistake(reason);
    // With no ending option read, the options are the result. Otherwise a fresh CommandLine with
    // run false and exit status 0 replaces them, and its text goes to standard output.
    if (endText.empty()) return line;
    CommandLine ended;
    ended.run = false;
    ended.output = endText;
    return ended;
}

void startAsAsked(const DemoOptions& options) {
    if (!options.tourFile.empty()) installTour(camera, options.tour);
    tourRecordFile = options.recordFile;
    // Without --start or --free the camera keeps its start-up pose. With --free alone, startTime
    // is still 0.0, so the camera is posed at the tour's start before free flight is turned on.
    if (!options.startGiven && !options.freeFlight) return;
    poseAtTourTime(options.startTime);
    if (options.freeFlight) setFreeFlight(true);
}
