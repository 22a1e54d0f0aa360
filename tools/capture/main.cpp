// vantorrick-capture: renders the demo's real frame at chosen times of the camera tour and writes
// them as PNG (or, with ffmpeg installed, a stretch of the tour as a video). Run it from the
// runtime folder, like the demo; without a display it runs itself on Xvfb.
//
//   vantorrick-capture --out DIR T...                  DIR/tour-<T>.png for each tour time T (s)
//   vantorrick-capture --video FILE.mp4 --fps N [--from S] [--seconds D]
// Either form takes --overlay (the statistics overlay over the frame) and --view NAME (one of the
// demo's views of its targets), as the demo does, and --quiet (no progress on standard error).
#include "Demo.h"
#include "Instruments.h"
#include "Progress.h"
#include "TourCapture.h"
#include "Xvfb.h"

#include <GLFW/glfw3.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kLongestTourTime = 86400.0;
// Frames drawn with the overlay at a still's tour time before the one kept, so that its frame
// rate, graph and pass times have something to show.
constexpr int kOverlayWarmUpFrames = 4;

const char* kUsage =
    "usage: vantorrick-capture [--overlay] [--view NAME] [--quiet] --out DIR T...\n"
    "       vantorrick-capture [--overlay] [--view NAME] [--quiet] --video FILE.mp4 --fps N\n"
    "                          [--from S] [--seconds D]\n"
    "Renders the demo's frame at tour times T (seconds, 0 to 86400) from the runtime folder.\n"
    "--overlay draws the statistics overlay; --view NAME shows final, hdr, bright, blur, shadow\n"
    "or probe; --quiet shows no progress. Stills are written as DIR/tour-<T>.png.\n";

struct Options {
    std::string outDir;
    std::vector<std::string> times;
    std::string videoFile;
    double fps = 0.0;
    double from = 0.0;
    double seconds = 10.0;
    bool overlay = false;
    bool quiet = false;
    View view = View::Final;
};

bool parseTime(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && value >= 0.0 &&
           value <= kLongestTourTime;
}

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto number = [&](double& into) {
            std::string text;
            if (!value(text)) return false;
            if (!parseTime(text, into)) {
                error = "not a number in range for " + arg + ": " + text;
                return false;
            }
            return true;
        };
        if (arg == "--out") {
            if (!value(options.outDir)) return false;
        } else if (arg == "--video") {
            if (!value(options.videoFile)) return false;
        } else if (arg == "--fps") {
            if (!number(options.fps)) return false;
        } else if (arg == "--from") {
            if (!number(options.from)) return false;
        } else if (arg == "--seconds") {
            if (!number(options.seconds)) return false;
        } else if (arg == "--overlay") {
            options.overlay = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--view") {
            std::string name;
            if (!value(name)) return false;
            if (!viewFromName(name, options.view)) {
                error = "no view named " + name + " (final, hdr, bright, blur, shadow, probe)";
                return false;
            }
        } else if (arg == "-h" || arg == "--help") {
            error = "";
            return false;
        } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1 && !std::isdigit(arg[1])) {
            error = "unknown option " + arg;
            return false;
        } else {
            double t = 0.0;
            if (!parseTime(arg, t)) {
                error = "not a tour time in seconds (0 to 86400): " + arg;
                return false;
            }
            options.times.push_back(arg);
        }
    }
    const bool stills = !options.outDir.empty() && !options.times.empty();
    const bool video = !options.videoFile.empty() && options.fps > 0.0;
    if (stills == video) {
        error = "give either --out DIR with tour times, or --video FILE with --fps N";
        return false;
    }
    return true;
}

int writeStills(Demo& demo, Instruments& instruments, const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    const PassHook inspect = instrumentsHook(instruments, demo);
    Progress progress = startProgress("vantorrick-capture", "stills",
                                      static_cast<int>(options.times.size()), options.quiet);
    for (const std::string& text : options.times) {
        const double tourTime = std::strtod(text.c_str(), nullptr);
        for (int i = 0; instruments.overlayShown && i < kOverlayWarmUpFrames; ++i) {
            beginInstrumentedFrame(instruments);
            renderTourFrame(demo, tourTime, inspect);
            presentFrame(demo);
        }
        beginInstrumentedFrame(instruments);
        const FrameImage image = renderTourFrame(demo, tourTime, inspect);
        presentFrame(demo);
        const std::string path = options.outDir + "/tour-" + text + ".png";
        clearProgressLine(progress);
        if (!writePng(path, image)) {
            std::cerr << "vantorrick-capture: could not write " << path << "\n";
            return 1;
        }
        std::cout << "wrote " << path << std::endl;
        stepProgress(progress);
    }
    finishProgress(progress);
    return 0;
}

// Frames follow one another as in the running demo, each one 1/fps of a second later.
int writeVideo(Demo& demo, Instruments& instruments, const Options& options) {
    int toEncoder[2];
    if (pipe(toEncoder) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toEncoder[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, toEncoder[1]);
    const std::string rate = std::to_string(options.fps);
    std::vector<const char*> args = {"ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo",
                                     "-pix_fmt", "rgb24", "-s", "1280x960", "-r", rate.c_str(),
                                     "-i", "-", "-pix_fmt", "yuv420p", options.videoFile.c_str(),
                                     nullptr};
    pid_t encoder = 0;
    const int spawned = posix_spawnp(&encoder, "ffmpeg", &actions, nullptr,
                                     const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toEncoder[0]);
    if (spawned != 0) {
        close(toEncoder[1]);
        std::cerr << "vantorrick-capture: --video needs ffmpeg (apt-get install ffmpeg)\n";
        return 1;
    }
    FILE* stream = fdopen(toEncoder[1], "wb");
    const int frames = static_cast<int>(std::lround(options.seconds * options.fps));
    poseAtTourTime(options.from);
    const PassHook inspect = instrumentsHook(instruments, demo);
    Progress progress = startProgress("vantorrick-capture", "frames", frames, options.quiet);
    for (int i = 0; i < frames; ++i) {
        glfwSetTime(options.from + i / options.fps);
        beginInstrumentedFrame(instruments);
        renderFrame(demo, inspect);
        const FrameImage image = readWindowImage(1280, 960);
        presentFrame(demo);
        if (std::fwrite(image.rgb.data(), 1, image.rgb.size(), stream) != image.rgb.size()) break;
        stepProgress(progress);
    }
    finishProgress(progress);
    std::fclose(stream);
    int status = 0;
    waitpid(encoder, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "vantorrick-capture: ffmpeg failed on " << options.videoFile << "\n";
        return 1;
    }
    std::cout << "wrote " << options.videoFile << " (" << frames << " frames)" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        if (!error.empty()) std::cerr << "vantorrick-capture: " << error << "\n";
        std::cerr << kUsage;
        return 2;
    }
    if (!runOnDisplay(argc, argv, "vantorrick-capture")) return 1;

    Demo demo;
    if (!openWindow(demo, false)) return 1;
    loadDemo(demo);
    renderWarmUpFrame(demo);
    DemoOptions shown;
    shown.overlayShown = options.overlay;
    shown.view = options.view;
    Instruments instruments = startInstruments(shown);
    const int status = options.videoFile.empty() ? writeStills(demo, instruments, options)
                                                 : writeVideo(demo, instruments, options);
    closeInstruments(instruments);
    glfwTerminate();
    return status;
}
