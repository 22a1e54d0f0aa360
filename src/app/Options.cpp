// The command line, read in one pure function so that its every answer can be checked by a table.
// A mistake ends the program with status 2 before any window opens: a script that asked for
// something the demo cannot do learns it at once, not after a minute of frames.
#include "Options.h"

#include "ArgumentEcho.h"
#include "Camera.h"
#include "DebugView.h"
#include "InspectionKeys.h"
#include "NumberText.h"
#include "Settings.h"
#include "TourClock.h"

// The usage and the keys around what the views' and the inspection keys' tables supply.
const char* const kUsageBeforeViews =
    "usage: vantorrick [--free] [--start SECONDS] [--frames N] [--overlay] [--view NAME]\n"
    "                  [--tour FILE] [--record FILE] [--set NAME=VALUE]... [--list-settings]\n"
    "                  [--gl-debug] [--renderdoc-frame N]\n"
    "  --free           start in free flight (the tour off, as after Q)\n"
    "  --start SECONDS  start the tour at that time (0 to 86400)\n"
    "  --frames N       end with status 0 after N frames\n"
    "  --overlay        start with the overlay shown (F1)\n"
    "  --view NAME      start in a view (F2): ";
const char* const kUsageAfterViews =
    "\n"
    "  --tour FILE      play the tour in FILE (what Enter prints) instead of the built-in one\n"
    "  --record FILE    Enter also saves the recorded keyframes to FILE as a tour\n"
    "  --set NAME=VALUE start with a setting changed (repeatable; F3 shows them all)\n"
    "  --list-settings  print every setting's name, default, range and meaning, and end\n"
    "  --gl-debug       ask for a debug context and print each distinct driver message once\n"
    "  --renderdoc-frame N  capture frame N with RenderDoc and print where the capture went\n"
    "  --help           print this and the keys, and end\n"
    "Without options the demo plays its tour until Escape.\n";

// Keys are read once per frame, and frames can take a third of a second: a key that acts while
// held acts in every frame it is down, which the user had better know.
const char* const kKeysBeforeInspection =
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
const char* const kKeysAfterInspection =
    "  Escape           quit\n"
    "F, C, Delete, Enter, X Y Z and Up Down act once per frame while held, not once per press:\n"
    "a hold of a second at three frames per second flips F or C three times, records three\n"
    "keyframes or steps three times. Q, R and F1 to F12 act once per press. A tap between two\n"
    "frames is never lost: it acts once, in the next frame.\n";

std::string demoUsage() { return kUsageBeforeViews + viewNamesText(" or ") + kUsageAfterViews; }

std::string demoKeys() {
    return kKeysBeforeInspection + inspectionKeysHelp() + kKeysAfterInspection;
}

namespace {

constexpr double kLongestStart = 86400.0;
constexpr long kMostFrames = 1000000000L;

CommandLine mistake(const std::string& reason) {
    CommandLine line;
    line.run = false;
    line.exitStatus = 2;
    line.toStandardError = true;
    line.output = "vantorrick: " + reason + "\n" + demoUsage();
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    DemoOptions& options = line.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--start" || arg == "--frames" || arg == "--view" ||
                                arg == "--tour" || arg == "--record" || arg == "--set" ||
                                arg == "--renderdoc-frame";
        if (takesValue && i + 1 == args.size()) return mistake(arg + " needs a value");
        const std::string value = takesValue ? args[++i] : "";

        if (arg == "--help" || arg == "-h") {
            CommandLine help;
            help.run = false;
            help.output = demoUsage() + demoKeys();
            return help;
        } else if (arg == "--list-settings") {
            CommandLine listing;
            listing.run = false;
            listing.output = settingsListing();
            return listing;
        } else if (arg == "--set" || arg == "--overlay" || arg == "--view") {
            // --overlay and --view are spellings of two settings, read and refused as --set is.
            const std::string assignment = arg == "--set"       ? value
                                           : arg == "--overlay" ? "overlay=on"
                                                                : "view=" + value;
            SettingChoice choice;
            std::string reason;
            if (!parseSettingAssignment(assignment, choice, reason)) return mistake(reason);
            options.settings.push_back(choice);
        } else if (arg == "--free") {
            options.freeFlight = true;
        } else if (arg == "--gl-debug") {
            options.glDebug = true;
        } else if (arg == "--renderdoc-frame") {
            if (!readCountIn(value, 1, kMostFrames, options.renderDocFrame))
                return mistake("--renderdoc-frame takes a whole number from 1 to 1000000000, not \"" +
                               echoedArgument(value) + "\"");
        } else if (arg == "--start") {
            if (!readDecimalIn(value, 0.0, kLongestStart, options.startTime))
                return mistake("--start takes seconds from 0 to 86400, not \"" +
                               echoedArgument(value) + "\"");
            options.startGiven = true;
        } else if (arg == "--frames") {
            if (!readCountIn(value, 1, kMostFrames, options.frameLimit))
                return mistake("--frames takes a whole number from 1 to 1000000000, not \"" +
                               echoedArgument(value) + "\"");
        } else if (arg == "--tour" || arg == "--record") {
            if (value.empty()) return mistake(arg + " needs a file name");
            (arg == "--tour" ? options.tourFile : options.recordFile) = value;
        } else {
            return mistake("unknown option \"" + echoedArgument(arg) + "\"");
        }
    }
    return line;
}

void startAsAsked(const DemoOptions& options) {
    if (!options.tourFile.empty()) installTour(camera, options.tour);
    tourRecordFile = options.recordFile;
    if (!options.startGiven && !options.freeFlight) return;
    poseAtTourTime(options.startTime);
    if (options.freeFlight) setFreeFlight(true);
}
