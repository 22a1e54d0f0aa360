// vantorrick-capture: renders the demo's real frame at chosen times of the camera tour and writes
// them as PNG (or, with ffmpeg installed, a stretch of the tour as a video). It reads the demo's
// files from its own folder, the runtime folder, from whatever folder it is started; without a
// display it runs itself on Xvfb.
//
//   vantorrick-capture --out DIR T...                  DIR/tour-<T>.png for each tour time T (s)
//   vantorrick-capture --video FILE.mp4 --fps N [--from S] [--seconds D]
// Either form takes --overlay (the statistics overlay over the frame), --panel (the settings
// panel open), --view NAME (one of the demo's views of its targets) and --set NAME=VALUE (any
// setting but the tour's own), as the demo does; a still's name says which view, overlay and
// panel, as in tour-11-shadow-overlay.png. A still or a video never replaces a file: the name
// taken goes on as the screenshots' do (tour-11-2.png, clip-2.mp4...), and the tool prints the
// one it wrote.
// --tour FILE plays a recorded tour instead of the built-in one, as the demo does.
// --renderdoc also captures each still's frame with RenderDoc, beside the still under the same
// name with .rdc for .png (or, that name taken, the next free one, as for stills). A --out that
// cannot take files is refused before any window.
// --quiet shows no progress on standard error; --list-settings lists the settings.
#include "ArgumentEcho.h"
#include "Demo.h"
#include "Instruments.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "Progress.h"
#include "RenderDocCapture.h"
#include "Screenshot.h"
#include "Settings.h"
#include "ToolStartup.h"
#include "TourCapture.h"
#include "TourClock.h"
#include "TourFile.h"
#include "Xvfb.h"

#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include "Platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kLongestTourTime = 86400.0;
// Frames drawn with the overlay at a still's tour time before the one kept, so that its frame
// rate, graph and pass times have something to show.
constexpr int kOverlayWarmUpFrames = 4;

// The usage around the view names, which come from the views' table.
const char* kUsageBeforeViews =
    "usage: vantorrick-capture [--overlay] [--panel] [--view NAME] [--set NAME=VALUE]...\n"
    "                          [--tour FILE] [--quiet] [--renderdoc] --out DIR T...\n"
    "       vantorrick-capture [--overlay] [--panel] [--view NAME] [--set NAME=VALUE]...\n"
    "                          [--tour FILE] [--quiet] --video FILE.mp4 --fps N [--from S]\n"
    "                          [--seconds D]\n"
    "       vantorrick-capture --list-settings\n"
    "Renders the demo's frame at tour times T (seconds, 0 to 86400) from the runtime folder.\n"
    "--overlay draws the statistics overlay, --panel the settings panel (F3); --view NAME shows\n";
const char* kUsageAfterViews =
    "; --set changes a setting as the demo's --set does\n"
    "(the tour's own settings aside: T is the tour time); --tour FILE plays the tour in FILE\n"
    "(what the demo's Enter prints); --quiet shows no progress. Stills are written as\n"
    "DIR/tour-<T>[-NAME][-overlay][-panel].png, and a video as FILE, never over a file: a name\n"
    "already taken gets -2, -3... before its extension. --renderdoc writes a RenderDoc capture\n"
    "of each still's frame beside it, the same name with .rdc, never over a file either.\n";

std::string usage() { return kUsageBeforeViews + viewNamesText(" or ") + kUsageAfterViews; }

struct Options {
    std::string outDir;
    std::vector<std::string> times;
    std::string videoFile;
    double fps = 0.0;
    double from = 0.0;
    double seconds = 10.0;
    bool panel = false;
    bool quiet = false;
    bool renderDoc = false;
    bool viewGiven = false;
    std::string tourFile;
    // --set NAME=VALUE, --overlay (overlay=on) and --view NAME (view=NAME), in the order given
    std::vector<SettingChoice> settings;
    bool listSettings = false;
    bool help = false;
};

// A setting the command line spells its own way, checked before.
SettingChoice settingChoice(const std::string& assignment) {
    SettingChoice choice;
    std::string unused;
    parseSettingAssignment(assignment, choice, unused);
    return choice;
}

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    const auto text = [](std::string& into) {
        return [&into](const std::string& value, std::string&) {
            into = value;
            return true;
        };
    };
    const auto number = [](const char* name, double& into) {
        return [name, &into](const std::string& value, std::string& reason) {
            if (readDecimalIn(value, 0.0, kLongestTourTime, into)) return true;
            reason =
                std::string("not a number in range for ") + name + ": " + echoedArgument(value);
            return false;
        };
    };
    const std::vector<Option> table = {
        {"--out", true, text(options.outDir)},
        {"--video", true, text(options.videoFile)},
        {"--fps", true, number("--fps", options.fps)},
        {"--from", true, number("--from", options.from)},
        {"--seconds", true, number("--seconds", options.seconds)},
        {"--tour", true,
         [&options](const std::string& value, std::string& reason) {
             options.tourFile = value;
             if (value.empty()) reason = "--tour needs a file name";
             return !value.empty();
         }},
        {"--overlay", false,
         [&options](const std::string&, std::string&) {
             options.settings.push_back(settingChoice("overlay=on"));
             return true;
         }},
        {"--panel", false, turnsOn(options.panel)},
        {"--renderdoc", false, turnsOn(options.renderDoc)},
        {"--quiet", false, turnsOn(options.quiet)},
        {"--view", true,
         [&options](const std::string& name, std::string& reason) {
             View view = View::Final;
             if (!viewFromName(name, view)) {
                 reason =
                     "no view named " + echoedArgument(name) + " (" + viewNamesText(", ") + ")";
                 return false;
             }
             options.settings.push_back(settingChoice(std::string("view=") + name));
             options.viewGiven = true;
             return true;
         }},
        {"--set", true,
         [&options](const std::string& value, std::string& reason) {
             SettingChoice choice;
             if (!parseSettingAssignment(value, choice, reason)) return false;
             if (!kSettings[choice.index].stillFrame) {
                 reason = std::string(kSettings[choice.index].name) +
                          " is the running tour's; a capture's tour time is its T";
                 return false;
             }
             options.settings.push_back(choice);
             return true;
         }},
        {"--list-settings", false, turnsOn(options.listSettings), true},
        {"--help", false, turnsOn(options.help), true},
        {"-h", false, turnsOn(options.help), true},
    };
    const OptionReader tourTime = [&options](const std::string& word, std::string& reason) {
        double t = 0.0;
        if (!readDecimalIn(word, 0.0, kLongestTourTime, t)) {
            reason = "not a tour time in seconds (0 to 86400): " + echoedArgument(word);
            return false;
        }
        options.times.push_back(word);
        return true;
    };
    if (!readOptions(std::vector<std::string>(argv + 1, argv + argc), table, error, tourTime))
        return false;
    if (options.listSettings || options.help) return true;
    const bool stills = !options.outDir.empty() && !options.times.empty();
    const bool video = !options.videoFile.empty() && options.fps > 0.0;
    if (stills == video) {
        error = "give either --out DIR with tour times, or --video FILE with --fps N";
        return false;
    }
    if (video && options.renderDoc) {
        error = "--renderdoc captures stills, not a video";
        return false;
    }
    return true;
}

// Whether --out is, or can be made as, a folder this tool can create files in; false with the
// reason. Checked before any window, so that a folder that cannot take the stills is known at
// once; folders made for the check are removed again, so that a start-up that fails leaves none.
bool stillsFolderUsable(const std::string& folder, std::string& error) {
    std::vector<fs::path> made;
    std::error_code status;
    for (fs::path missing = fs::absolute(folder, status);
         !missing.empty() && !fs::exists(fs::symlink_status(missing, status)) &&
         missing != missing.parent_path();
         missing = missing.parent_path())
        made.push_back(missing);
    fs::create_directories(folder, status);
    bool usable = fs::is_directory(folder, status);
    if (!usable) error = fs::exists(folder) ? "not a folder" : status.message();
    fs::path probe;
    if (usable && writeNextFreeFile(folder, ".vantorrick-capture-probe", "", {}, probe, error))
        fs::remove(probe, status);
    else
        usable = false;
    for (const fs::path& folderMade : made) fs::remove(folderMade, status);
    return usable;
}

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

// Writes image as the first free name of stem.png, stem-2.png, stem-3.png... in folder, the
// screenshots' rule: a picture already there, or one that appears meanwhile, is never replaced,
// and a link in the way is left alone. Returns the name written, or an empty text with the
// reason in error.
std::string writeNewPng(const fs::path& folder, const std::string& stem, const FrameImage& image,
                        std::string& error) {
    if (image.rgb.empty()) {
        error = kUnreadFrame;
        return "";
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, image.rgb.data(),
                               image.width * 3) == 0) {
        error = "the image could not be encoded as PNG";
        return "";
    }
    fs::path path;
    return writeNextFreeFile(folder, stem, ".png", png, path, error) ? path.filename().string()
                                                                     : "";
}

// tour-<T>, then the view, the overlay and the panel as drawn (--set view=... and overlay=... as
// much as --view and --overlay), so stills of one time in other views sit side by side.
std::string stillStem(const Options& options, const Instruments& instruments,
                      const std::string& time) {
    std::string stem = "tour-" + time;
    if (options.viewGiven || instruments.display.view != View::Final)
        stem += std::string("-") + viewName(instruments.display.view);
    if (instruments.display.overlayShown) stem += "-overlay";
    if (instruments.panel.open) stem += "-panel";
    return stem;
}

// Moves RenderDoc's capture beside the still, to the still's name with .rdc for .png or, when that
// is taken, the next free name as for stills (tour-11-2.rdc...): no capture replaces a file.
// Returns the name it took, or an empty text with the reason in error, which then says where the
// capture was left.
std::string placeCapture(const std::string& capturePath, const fs::path& folder,
                         const std::string& stillName, std::string& error) {
    if (capturePath.empty()) {
        error = "RenderDoc wrote no capture";
        return "";
    }
    fs::path path;
    if (!moveToNextFreeName(capturePath, folder, fs::path(stillName).stem().string(), ".rdc", path,
                            error)) {
        error += " (the capture is left at " + capturePath + ")";
        return "";
    }
    return path.filename().string();
}

// outFolder is --out read against the user's working directory; messages name it as given.
int writeStills(Demo& demo, Instruments& instruments, const Options& options,
                const fs::path& outFolder, const RenderDoc& renderDoc) {
    std::error_code error;
    fs::create_directories(outFolder, error);
    const PassHook inspect = instrumentsHook(instruments, demo);
    Progress progress = startProgress("vantorrick-capture", "stills",
                                      static_cast<int>(options.times.size()), options.quiet);
    SettingPlaces places{&demo, &instruments.display};
    const PoseHook applyAfterPose = [&] { applySettings(options.settings, places); };
    for (const std::string& text : options.times) {
        double tourTime = 0.0;
        readDecimal(text, tourTime);  // checked when the command line was read
        const bool warmUp = instruments.display.overlayShown || instruments.panel.open;
        for (int i = 0; warmUp && i < kOverlayWarmUpFrames; ++i) {
            beginInstrumentedFrame(instruments, demo);
            drawTourFrame(demo, tourTime, inspect, applyAfterPose);
            presentFrame(demo);
        }
        beginInstrumentedFrame(instruments, demo);
        // RenderDoc writes into the still's folder, so that the capture is moved, not copied.
        if (options.renderDoc) {
            setRenderDocCaptureStem(renderDoc, privateCaptureStem(outFolder));
            beginRenderDocCapture(renderDoc);
        }
        drawTourFrame(demo, tourTime, inspect, applyAfterPose);
        const FrameImage image = frameImage(instruments, demo);
        presentFrame(demo);
        const std::string capture = options.renderDoc ? endRenderDocCapture(renderDoc) : "";
        const std::string stem = stillStem(options, instruments, text);
        std::string reason;
        const std::string name = writeNewPng(outFolder, stem, image, reason);
        clearProgressLine(progress);
        if (name.empty()) {
            std::cerr << "vantorrick-capture: could not write "
                      << (fs::path(options.outDir) / stem).string() << ".png: " << reason << "\n";
            return 1;
        }
        std::cout << "wrote " << (fs::path(options.outDir) / name).string() << std::endl;
        if (options.renderDoc) {
            const std::string captureName = placeCapture(capture, outFolder, name, reason);
            if (captureName.empty()) {
                std::cerr << "vantorrick-capture: no RenderDoc capture beside " << name << ": "
                          << reason << "\n";
                return 1;
            }
            std::cout << "wrote " << (fs::path(options.outDir) / captureName).string()
                      << std::endl;
        }
        stepProgress(progress);
    }
    finishProgress(progress);
    return 0;
}

// Frames follow one another as in the running demo, each one 1/fps of a second later. givenPath is
// --video read against the user's working directory; messages name it as given. Like a still, a
// video never replaces a file: the tool takes the first free name (FILE, then FILE-2 before the
// extension...) by creating it empty, and ffmpeg writes into that new file.
int writeVideo(Demo& demo, Instruments& instruments, const Options& options,
               const fs::path& givenPath) {
    const fs::path given(options.videoFile);
    fs::path videoPath;
    std::string reason;
    if (!writeNextFreeFile(givenPath.parent_path(), given.stem().string(),
                           given.extension().string(), {}, videoPath, reason)) {
        std::cerr << "vantorrick-capture: could not write " << options.videoFile << ": " << reason
                  << "\n";
        return 1;
    }
    const std::string shownName = (given.parent_path() / videoPath.filename()).string();
    std::error_code error;
    const std::string size = std::to_string(kHdrWidth) + "x" + std::to_string(kHdrHeight);
    const std::string rate = std::to_string(options.fps);
    const std::string video = videoPath.string();
    const std::vector<std::string> args = {"ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo",
                                           "-pix_fmt", "rgb24", "-s", size, "-r", rate,
                                           "-i", "-", "-pix_fmt", "yuv420p", video};
    ChildProcess encoder;
    if (!startChild(args, {}, ChildPipe::ToInput, encoder)) {
        fs::remove(videoPath, error);
        std::cerr << "vantorrick-capture: --video needs ffmpeg (apt-get install ffmpeg)\n";
        return 1;
    }
    const int frames = static_cast<int>(std::lround(options.seconds * options.fps));
    poseAtTourTime(options.from);
    SettingPlaces places{&demo, &instruments.display};
    applySettings(options.settings, places);
    const PassHook inspect = instrumentsHook(instruments, demo);
    Progress progress = startProgress("vantorrick-capture", "frames", frames, options.quiet);
    bool unread = false;
    for (int i = 0; i < frames; ++i) {
        // Each frame reads the video's own clock, one frame period after the last.
        const double t = options.from + i / options.fps;
        const ClockQuery videoClock = [t] { return t; };
        beginInstrumentedFrame(instruments, demo);
        renderFrame(demo, videoClock, inspect);
        const FrameImage image = frameImage(instruments, demo);
        presentFrame(demo);
        if (image.rgb.empty()) {
            std::cerr << "vantorrick-capture: frame " << i + 1 << " of " << shownName << ": "
                      << kUnreadFrame << "\n";
            unread = true;
            break;
        }
        if (std::fwrite(image.rgb.data(), 1, image.rgb.size(), encoder.pipe) != image.rgb.size())
            break;
        stepProgress(progress);
    }
    finishProgress(progress);
    if (finishChild(encoder) != 0 || unread) {
        fs::remove(videoPath, error);
        if (!unread) std::cerr << "vantorrick-capture: ffmpeg failed on " << shownName << "\n";
        return 1;
    }
    std::cout << "wrote " << shownName << " (" << frames << " frames)" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "vantorrick-capture: " << error << "\n" << usage();
        return 2;
    }
    if (options.help) {
        std::cout << usage() << std::flush;
        return 0;
    }
    if (options.listSettings) {
        std::cout << settingsListing() << std::flush;
        return 0;
    }
    TourFile tour;
    if (!options.tourFile.empty() && !readTourFile(options.tourFile, tour, error)) {
        std::cerr << "vantorrick-capture: " << error << std::endl;
        return 2;
    }
    if (!options.outDir.empty() && !stillsFolderUsable(options.outDir, error)) {
        std::cerr << "vantorrick-capture: --out " << escapedControls(options.outDir)
                  << " cannot take the stills: " << error << std::endl;
        return 2;
    }
    if (!runOnDisplay(argc, argv, "vantorrick-capture")) return 1;
    // Before the runtime folder is entered: connecting may start the tool again, with the
    // arguments as given, which name folders from where the user started it.
    RenderDoc renderDoc;
    if (options.renderDoc && !connectRenderDoc(renderDoc)) {
        std::cerr << "vantorrick-capture: --renderdoc needs RenderDoc's library: install the "
                     "Debian package "
                  << kRenderDocPackage << std::endl;
        return 2;
    }
    const fs::path userFolder = enterRuntimeFolder("vantorrick-capture");
    if (userFolder.empty()) return 1;

    Demo demo;
    if (!startDemoCleanly(demo, "vantorrick-capture")) return 1;
    if (!settingsAvailable(options.settings, error)) {
        std::cerr << "vantorrick-capture: " << error << "\n";
        glfwTerminate();
        return 2;
    }
    if (!options.tourFile.empty()) installTour(camera, tour);
    Instruments instruments = startInstruments();
    instruments.panel.open = options.panel;
    // Before the warm-up, so that a light held still is held where the demo starts it.
    SettingPlaces places{&demo, &instruments.display};
    applySettings(options.settings, places);
    renderWarmUpFrame(demo);
    const int status = options.videoFile.empty()
                           ? writeStills(demo, instruments, options, userFolder / options.outDir,
                                         renderDoc)
                           : writeVideo(demo, instruments, options, userFolder / options.videoFile);
    closeInstruments(instruments);
    glfwTerminate();
    return status;
}
