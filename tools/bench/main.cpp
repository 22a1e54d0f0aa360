// vantorrick-bench: start-up time, per-pass frame times and peak memory of the demo's real frame,
// against a floor: the same frames drawn with a trivial shader set (constant outputs, same inputs)
// that the build puts in the runtime folder's floor/. Each set is measured in a process of its own
// so that start-up and memory figures are clean. Run it from the runtime folder.
//
//   vantorrick-bench [--frames N] [--json FILE]
//
// Passes are bracketed by glFinish: Mesa llvmpipe's timer queries under-report.
#include "Demo.h"
#include "TourCapture.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <stb_image.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTourLength = 65.0;
constexpr int kDefaultFrames = 60;
const char* kPasses[] = {"shadow", "capture", "lit", "light", "figure", "sky", "blur", "composite", "frame"};
// "decode" is part of "models" and "sky": the share of image decoding in them.
const char* kStartupSteps[] = {"programs", "models", "sky", "targets", "decode"};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds since this process started, from the kernel's record of its start (clock ticks).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startSeconds;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = p * (values.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(rank));
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - low);
}

// Decoding alone, by decoding every image under resources/ once more the way start-up does; the
// demo's loaders are not instrumented for the benchmark's sake.
double imageDecodeMs() {
    const auto start = Clock::now();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("resources", error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg") continue;
        int width = 0, height = 0, channels = 0;
        stbi_image_free(stbi_load(entry.path().c_str(), &width, &height, &channels, 0));
    }
    return secondsSince(start) * 1000.0;
}

struct Measurement {
    double startupMs = 0.0;
    std::map<std::string, double> startupStepMs;
    std::map<std::string, std::vector<double>> passMs;
    double peakRssMb = 0.0;
};

// One measured run over the shaders of the working directory; prints its figures as lines of
// "key value" for the parent process.
int measure(int frames) {
    Measurement m;
    Demo demo;
    if (!openWindow(demo, false)) return 1;
    auto stepStart = Clock::now();
    loadDemo(demo, [&](const char* step) {
        m.startupStepMs[step] = secondsSince(stepStart) * 1000.0;
        stepStart = Clock::now();
    });
    renderWarmUpFrame(demo);
    glFinish();
    m.startupMs = secondsSinceProcessStart() * 1000.0;

    for (int i = 0; i < frames; ++i) {
        const double tourTime = kTourLength * i / frames;
        glFinish();
        const auto frameStart = Clock::now();
        auto passStart = frameStart;
        renderTourFrame(demo, tourTime, [&](const char* pass) {
            glFinish();
            m.passMs[pass].push_back(secondsSince(passStart) * 1000.0);
            passStart = Clock::now();
        });
        m.passMs["frame"].push_back(secondsSince(frameStart) * 1000.0);
        presentFrame(demo);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    m.peakRssMb = usage.ru_maxrss / 1024.0;
    glfwTerminate();
    m.startupStepMs["decode"] = imageDecodeMs();

    std::cout << std::fixed << std::setprecision(3);
    std::cout << "startup " << m.startupMs << "\n";
    for (const auto& [step, ms] : m.startupStepMs) std::cout << "step." << step << " " << ms << "\n";
    for (const auto& [pass, values] : m.passMs)
        std::cout << "pass." << pass << " " << percentile(values, 0.5) << " "
                  << percentile(values, 0.95) << "\n";
    std::cout << "rss " << m.peakRssMb << "\n";
    return 0;
}

struct Figures {
    double startupMs = 0.0;
    std::map<std::string, double> stepMs;
    std::map<std::string, std::pair<double, double>> pass;  // median, 95th percentile
    double rssMb = 0.0;
};

bool runMeasurement(const char* self, const std::string& dir, int frames, Figures& figures) {
    int fromChild[2];
    if (pipe(fromChild) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(fromChild[1], STDOUT_FILENO);
        close(fromChild[0]);
        close(fromChild[1]);
        if (chdir(dir.c_str()) != 0) _exit(127);
        const std::string count = std::to_string(frames);
        execl(self, self, "--measure", count.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fromChild[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fromChild[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
    close(fromChild[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream lines(output);
    std::string key;
    while (lines >> key) {
        if (key == "startup") lines >> figures.startupMs;
        else if (key == "rss") lines >> figures.rssMb;
        else if (key.rfind("step.", 0) == 0) lines >> figures.stepMs[key.substr(5)];
        else if (key.rfind("pass.", 0) == 0) {
            auto& value = figures.pass[key.substr(5)];
            lines >> value.first >> value.second;
        } else {
            std::string rest;
            std::getline(lines, rest);  // a message of the demo itself
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !figures.pass.empty();
}

void printTable(const Figures& real, const Figures& floor, int frames, std::ostream& out) {
    out << std::fixed << std::setprecision(1);
    out << "start-up to first presented frame: " << real.startupMs << " ms (floor shaders "
        << floor.startupMs << " ms)\n";
    for (const char* step : kStartupSteps) {
        const double ms = real.stepMs.at(step);
        out << "  " << std::left << std::setw(10) << step << std::right << std::setw(8) << ms
            << " ms " << std::setw(5) << 100.0 * ms / real.startupMs << "%\n";
    }
    out << "peak resident memory: " << real.rssMb << " MB\n";
    out << "\n" << frames << " tour frames, milliseconds (glFinish around each pass):\n";
    out << std::left << std::setw(11) << "pass" << std::right << std::setw(9) << "median"
        << std::setw(9) << "p95" << std::setw(9) << "floor" << std::setw(9) << "ratio" << "\n";
    for (const char* pass : kPasses) {
        const auto [median, p95] = real.pass.at(pass);
        const double floorMedian = floor.pass.at(pass).first;
        out << std::left << std::setw(11) << pass << std::right << std::setw(9) << median
            << std::setw(9) << p95 << std::setw(9) << floorMedian << std::setw(8) << std::setprecision(2)
            << (floorMedian > 0.0 ? median / floorMedian : 0.0) << "x" << std::setprecision(1) << "\n";
    }
}

void writeJson(const Figures& real, const Figures& floor, int frames, const std::string& path) {
    std::ofstream out(path);
    out << std::fixed << std::setprecision(3);
    auto figures = [&](const Figures& f) {
        out << "{\"startupMs\": " << f.startupMs << ", \"peakRssMb\": " << f.rssMb << ", \"startupSteps\": {";
        const char* sep = "";
        for (const auto& [step, ms] : f.stepMs) { out << sep << "\"" << step << "\": " << ms; sep = ", "; }
        out << "}, \"passes\": {";
        sep = "";
        for (const auto& [pass, value] : f.pass) {
            out << sep << "\"" << pass << "\": {\"medianMs\": " << value.first << ", \"p95Ms\": " << value.second << "}";
            sep = ", ";
        }
        out << "}}";
    };
    out << "{\"frames\": " << frames << ", \"real\": ";
    figures(real);
    out << ", \"floor\": ";
    figures(floor);
    out << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) return measure(std::atoi(argv[2]));

    int frames = kDefaultFrames;
    std::string json;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--json" && i + 1 < argc) {
            json = argv[++i];
        } else {
            std::cerr << "usage: vantorrick-bench [--frames N] [--json FILE]\n";
            return 2;
        }
    }
    if (frames < 1 || frames > 10000) {
        std::cerr << "vantorrick-bench: --frames must be between 1 and 10000\n";
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if ((display == nullptr || *display == '\0') && std::getenv("VANTORRICK_BENCH_XVFB") == nullptr) {
        setenv("VANTORRICK_BENCH_XVFB", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1280x960x24 -nolisten tcp -noreset")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::cerr << "vantorrick-bench: no display, and xvfb-run could not be started\n";
        return 1;
    }

    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    Figures real, floor;
    if (!runMeasurement(self, ".", frames, real)) {
        std::cerr << "vantorrick-bench: the measured run failed\n";
        return 1;
    }
    if (!runMeasurement(self, "floor", frames, floor)) {
        std::cerr << "vantorrick-bench: the floor run failed (is floor/ in the runtime folder?)\n";
        return 1;
    }
    printTable(real, floor, frames, std::cout);
    if (!json.empty()) writeJson(real, floor, frames, json);
    return 0;
}
