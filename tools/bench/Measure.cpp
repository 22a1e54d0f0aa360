// The measuring process. It starts up exactly as the demo does, with the real shader set, and
// times that up to the first presented frame. Then it builds each comparison set's programs from
// its folder and draws every tour frame once with each set in turn, alternating the order from
// frame to frame, so that real and comparison frames see the same load on a shared machine.
//
// Passes are bracketed by glFinish (llvmpipe's timer queries under-report) and timed twice: on
// the wall clock, and as CPU time of the whole process (which sums the main thread and llvmpipe's
// rasteriser threads), which other processes' load disturbs far less. The window read-back that
// the capture tool adds and the buffer swap are timed on their own, outside the frame.
#include "Bench.h"

#include "Demo.h"
#include "Instruments.h"
#include "Options.h"
#include "Settings.h"
#include "TourCapture.h"
#include "TourClock.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <stb_image.h>

#include "Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Stamp {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

double wallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Stamp now() { return {wallMs(), processCpuMilliseconds()}; }

// Decoding alone, by decoding every image under resources/ once more the way start-up does; the
// demo's loaders are not instrumented for the benchmark's sake.
double imageDecodeMs() {
    const double start = wallMs();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("resources", error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg") continue;
        int width = 0, height = 0, channels = 0;
        stbi_image_free(stbi_load(entry.path().string().c_str(), &width, &height, &channels, 0));
    }
    return wallMs() - start;
}

std::ostream& line(const char* key) { return std::cout << kLineTag << " " << key; }

void reportGlErrors(const std::string& where) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        line("glerror") << " 0x" << std::hex << error << std::dec << " " << where << "\n";
}

struct ShaderSet {
    std::string name;
    Programs programs;
    std::vector<SettingChoice> settings;  // applied after the pose, as the capture tool does
};

// The assignments of a settings set's name; they were checked when the command line was read.
std::vector<SettingChoice> settingsOfSet(const std::string& name) {
    std::vector<SettingChoice> choices;
    std::istringstream assignments(name);
    std::string assignment;
    while (std::getline(assignments, assignment, kSettingSeparator)) {
        SettingChoice choice;
        std::string reason;
        if (parseSettingAssignment(assignment, choice, reason)) choices.push_back(choice);
    }
    return choices;
}

// The settings a set changed, back at their defaults, so that the next set draws as it would.
void resetSettingsOf(const ShaderSet& set, SettingPlaces& places) {
    for (const SettingChoice& choice : set.settings) {
        const Setting& setting = kSettings[choice.index];
        SettingValue value;
        std::string unused;
        parseSettingValue(setting, setting.defaultText, value, unused);
        setting.write(places, value);
    }
}

// One frame of one set at a tour time; prints a sample line per pass and one for the frame.
void measureFrame(Demo& demo, SettingPlaces& places, const ShaderSet& set, double tourTime) {
    demo.programs = set.programs;
    glFinish();
    const Stamp frameStart = now();
    Stamp passStart = frameStart;
    auto sample = [&](const char* pass, const Stamp& from) {
        const Stamp end = now();
        line("sample") << " " << set.name << " " << pass << " " << end.wallMs - from.wallMs << " "
                       << end.cpuMs - from.cpuMs << "\n";
        return end;
    };
    drawTourFrame(
        demo, tourTime,
        [&](Pass pass) {
            glFinish();
            passStart = sample(passName(pass), passStart);
        },
        [&] { applySettings(set.settings, places); });
    sample(kWholeFrame, frameStart);
    resetSettingsOf(set, places);
    reportGlErrors("in a frame of the " + setLabel(set.name) + " set");
}

}  // namespace

int measureInProcess(const MeasureRequest& request) {
    std::cout << std::fixed << std::setprecision(3);
    line("phase") << " start-up\n";
    Demo demo;
    if (!openWindow(demo, false)) return 1;
    // The system may not say when the process started; those two figures are then left out, and
    // the report calls them unavailable.
    const double sinceStart = millisecondsSinceProcessStart();
    if (sinceStart >= 0.0) line("step") << " window " << sinceStart << "\n";
    double stepStart = wallMs();
    loadDemo(demo, [&](StartupStep step) {
        const double end = wallMs();
        line("step") << " " << startupStepName(step) << " " << end - stepStart << "\n";
        stepStart = end;
    });
    renderWarmUpFrame(demo);
    glFinish();
    line("step") << " first-frame " << wallMs() - stepStart << "\n";
    const double toFirstFrame = millisecondsSinceProcessStart();
    if (toFirstFrame >= 0.0) line("startup") << " " << toFirstFrame << "\n";
    reportGlErrors("during start-up");
    line("rss-first-frame") << " " << peakResidentMegabytes() << "\n";

    Instruments instruments = startInstruments();
    SettingPlaces places{&demo, &instruments.display};
    std::vector<ShaderSet> sets = {{request.sets.front(), demo.programs, {}}};
    const std::filesystem::path runtimeFolder = std::filesystem::current_path();
    for (size_t i = 1; i < request.sets.size(); ++i) {
        const std::string& name = request.sets[i];
        line("phase") << " loading the " << name << " set\n" << std::flush;
        if (isSettingsSet(name)) {
            // Drawn once untimed, so that what a setting makes on first use is made.
            sets.push_back({name, sets.front().programs, settingsOfSet(name)});
            std::string unavailable;
            if (!settingsAvailable(sets.back().settings, unavailable)) {
                std::cout << unavailable << "\n";  // untagged: the parent reports it
                return 1;
            }
            demo.programs = sets.back().programs;
            applySettings(sets.back().settings, places);
            renderWarmUpFrame(demo);
            sets.back().programs = demo.programs;  // with any program built on first use
            resetSettingsOf(sets.back(), places);
            reportGlErrors("while loading the " + name + " set");
            continue;
        }
        std::error_code error;
        std::filesystem::current_path(runtimeFolder / name, error);
        if (error) {
            std::cout << "no folder " << name << "/ in the runtime folder\n";
            return 1;
        }
        sets.push_back({name, buildPrograms(), {}});
        setSamplerUnits(sets.back().programs);
        std::filesystem::current_path(runtimeFolder);
        demo.programs = sets.back().programs;
        renderWarmUpFrame(demo);
        reportGlErrors("while loading the " + name + " set");
    }

    line("phase") << " frames\n";
    for (int k = 0;; ++k) {
        const int frame = request.run + k * request.runs;
        if (frame >= request.frames) break;
        const double tourTime = static_cast<double>(tourLength()) * frame / request.frames;
        std::vector<const ShaderSet*> order;
        for (const ShaderSet& set : sets) order.push_back(&set);
        if (k % 2 == 1) std::reverse(order.begin(), order.end());
        for (const ShaderSet* set : order) {
            measureFrame(demo, places, *set, tourTime);
            if (set == &sets.front()) {
                const double readStart = wallMs();
                frameImage(instruments, demo);
                line("readback") << " " << wallMs() - readStart << "\n";
                const double swapStart = wallMs();
                presentFrame(demo);
                glFinish();
                line("present") << " " << wallMs() - swapStart << "\n";
            } else {
                presentFrame(demo);
            }
        }
        std::cout << std::flush;  // the parent counts the frames as they come
    }
    line("rss") << " " << peakResidentMegabytes() << "\n";
    closeInstruments(instruments);
    glfwTerminate();
    line("step") << " decode " << imageDecodeMs() << "\n";
    return 0;
}
