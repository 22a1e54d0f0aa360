// vantorrick-bench: start-up time, per-pass frame times and peak memory of the demo's real frame,
// against a floor: the same frames drawn with a trivial shader set (constant outputs, same inputs)
// that the build puts in the runtime folder's floor/; optionally also against textbook/, a plain
// set of common techniques. It works in its own folder, the runtime folder, from whatever folder it
// is started; the paths given to --shaders and --json are read against the folder it was started
// in.
//
//   vantorrick-bench [--frames N] [--runs K] [--textbook] [--shaders DIR]... [--set NAME=VALUE]...
//                    [--json FILE] [--quiet]
//
// --shaders adds any folder of stage files as a comparison set, for example the shaders of another
// revision, to compare a shader change frame by frame under the same load. --set adds one set
// drawn with the real programs and all the settings given (as the demo's --set takes them), to
// measure what a setting costs. --quiet shows no progress on standard error.
// The frames are shared among K measuring processes, each of which draws every one of its frames
// with every set in turn (see Measure.cpp), so the ratios compare frames drawn under the same
// load. Start-up is the median of the K processes. The load average is read before and after
// each process; a change of more than 1 is reported, since wall-clock figures then depend on
// when they were taken.
#include "ArgumentEcho.h"
#include "Bench.h"
#include "FramePasses.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "Programs.h"
#include "Progress.h"
#include "Settings.h"
#include "ToolStartup.h"
#include "Xvfb.h"

#include "Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultFrames = 60;
constexpr int kDefaultRuns = 3;
constexpr double kLoadChangeWarning = 1.0;
const char* kFloorSet = "floor";
const char* kTextbookSet = "textbook";
// In start-up order: process start to an open window, the steps of loading, then the first
// frame. "decode" is part of "models" and "sky": the share of image decoding in them.
const char* kStartupSteps[] = {"window", "programs", "models",      "shadow-map",
                               "sky",    "targets",  "first-frame", "decode"};
const char* kUsage =
    "usage: vantorrick-bench [--frames N] [--runs K] [--textbook] [--shaders DIR]...\n"
    "                        [--set NAME=VALUE]... [--json FILE] [--quiet]\n";
// --help: the usage and what each option does; a mistake prints the usage alone.
const char* kOptionsHelp =
    "Measures start-up, each pass of the demo's frame and peak memory, against the same frames\n"
    "drawn with a trivial shader set (floor/), and prints a table of medians and ratios.\n"
    "  --frames N       tour frames measured, spread over the tour (1 to 10000; 60)\n"
    "  --runs K         measuring processes that share the frames (1 to 100; 3)\n"
    "  --textbook       also compare with textbook/, a plain set of common techniques\n"
    "  --shaders DIR    also compare with the stage files in DIR (repeatable)\n"
    "  --set NAME=VALUE also compare with the real set drawn with these settings (repeatable;\n"
    "                   all of them make one set; vantorrick --list-settings lists them)\n"
    "  --json FILE      also write the figures to FILE as JSON\n"
    "  --quiet          show no progress on standard error\n"
    "  --help           print this, and end\n";

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : 0.5 * (values[half - 1] + values[half]);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = p * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(rank));
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

// The median of frame-by-frame ratios: samples i of both sets come from the same tour frame,
// drawn one right after the other, so this cancels what the frames differ in.
double pairedRatio(const std::vector<double>& mine, const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
        if (theirs[i] > 0.0) ratios.push_back(mine[i] / theirs[i]);
    return median(ratios);
}

// Samples of one pass in one set, over all frames of all processes.
struct PassSamples {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

struct SetFigures {
    std::map<std::string, PassSamples> passes;
};

// The rows of the pass table: the frame's passes in order, then the whole frame.
std::vector<std::string> passRows() {
    std::vector<std::string> rows;
    for (const PassInfo& info : kPasses) rows.push_back(info.name);
    rows.push_back(kWholeFrame);
    return rows;
}

struct Figures {
    std::vector<std::string> sets;
    std::map<std::string, SetFigures> bySet;
    std::vector<double> startupMs;
    double coldStartupMs = 0.0;  // without the shader cache; negative when unavailable
    std::map<std::string, std::vector<double>> stepMs;
    std::vector<double> readbackMs;
    std::vector<double> presentMs;
    double rssFirstFrameMb = 0.0;
    double rssMb = 0.0;
    std::vector<double> loads;  // before the first process and after each
    std::vector<std::string> problems;
};

// Reads one measuring process's lines into the figures; lines without the tag are messages.
void readLines(const std::string& output, Figures& figures) {
    std::istringstream lines(output);
    std::string text;
    std::string phase = "start-up";
    while (std::getline(lines, text)) {
        std::istringstream fields(text);
        std::string tag, key;
        fields >> tag >> key;
        if (tag != kLineTag) {
            figures.problems.push_back("printed during " + phase + ": " + text);
            continue;
        }
        if (key == "phase") {
            std::getline(fields >> std::ws, phase);
        } else if (key == "sample") {
            std::string set, pass;
            double wall = 0.0, cpu = 0.0;
            fields >> set >> pass >> wall >> cpu;
            PassSamples& samples = figures.bySet[set].passes[pass];
            samples.wallMs.push_back(wall);
            samples.cpuMs.push_back(cpu);
        } else if (key == "glerror") {
            std::string code, where;
            fields >> code;
            std::getline(fields >> std::ws, where);
            figures.problems.push_back("GL error " + code + " " + where);
        } else if (key == "step") {
            std::string step;
            double ms = 0.0;
            fields >> step >> ms;
            figures.stepMs[step].push_back(ms);
        } else {
            double value = 0.0;
            fields >> value;
            if (key == "startup") figures.startupMs.push_back(value);
            if (key == "readback") figures.readbackMs.push_back(value);
            if (key == "present") figures.presentMs.push_back(value);
            if (key == "rss-first-frame")
                figures.rssFirstFrameMb = std::max(figures.rssFirstFrameMb, value);
            if (key == "rss") figures.rssMb = std::max(figures.rssMb, value);
        }
    }
}

// Starts one measuring process (this program with --measure) and reads all of its output,
// counting its tour frames on the progress as they come (each ends with the real set's "frame").
// Without the shader cache, llvmpipe compiles every shader variant anew, as on a machine's first
// run; the default keeps Mesa's on-disk cache, which later runs hit.
bool runMeasurement(const std::string& self, const MeasureRequest& request, Figures& figures,
                    Progress* progress, bool withoutShaderCache = false) {
    std::vector<std::string> args = {self, "--measure", std::to_string(request.frames),
                                     std::to_string(request.run), std::to_string(request.runs)};
    args.insert(args.end(), request.sets.begin(), request.sets.end());
    std::vector<std::pair<std::string, std::string>> environment;
    if (withoutShaderCache) environment.emplace_back("MESA_SHADER_CACHE_DISABLE", "true");
    ChildProcess child;
    if (!startChild(args, environment, ChildPipe::FromOutput, child)) {
        figures.problems.push_back("measuring process " + std::to_string(request.run + 1) +
                                   " could not be started");
        return false;
    }
    const std::string frameLine = std::string(kLineTag) + " sample " + kRealSet + " frame ";
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, child.pipe) != nullptr) {
        const bool lineStart = output.empty() || output.back() == '\n';
        output += buffer;
        if (progress && lineStart && std::strncmp(buffer, frameLine.c_str(), frameLine.size()) == 0)
            stepProgress(*progress);
    }
    const int status = finishChild(child);
    readLines(output, figures);
    if (status != 0) {
        figures.problems.push_back("measuring process " + std::to_string(request.run + 1) +
                                   " ended with status " + std::to_string(status));
        return false;
    }
    return true;
}

// Every stage file of the demo's programs needs a stand-in in each comparison set, or that set
// would draw its pass with no program at all.
void checkStandIns(const std::vector<std::string>& sets, std::vector<std::string>& problems) {
    for (size_t i = 1; i < sets.size(); ++i) {
        if (isSettingsSet(sets[i])) continue;
        for (const ProgramFiles& program : kProgramFiles) {
            std::vector<std::string> stages = {".vs", ".fs"};
            if (program.geometryStage) stages.push_back(".gs");
            for (const std::string& stage : stages) {
                const std::string file = program.stem + stage;
                if (!std::filesystem::exists(std::filesystem::path(sets[i]) / file))
                    problems.push_back(sets[i] + "/ has no stand-in for " + file);
            }
        }
    }
}

// A pass of the table that a set did not report would leave a hole in the table.
void checkPasses(Figures& figures) {
    for (const std::string& set : figures.sets) {
        if (figures.bySet[set].passes.empty())
            figures.problems.push_back("no frames of the " + setLabel(set) + " set");
        for (const std::string& pass : passRows())
            if (figures.bySet[set].passes.count(pass) == 0)
                figures.problems.push_back("pass \"" + pass + "\" is missing from the " +
                                           setLabel(set) + " set");
    }
}

void printReport(const Figures& f, int frames, int runs, std::ostream& out) {
    out << std::fixed << std::setprecision(1);
    out << "vantorrick-bench: " << frames << " tour frames in " << runs
        << " processes; each frame drawn by every set in turn (";
    for (size_t i = 0; i < f.sets.size(); ++i) out << (i ? ", " : "") << setLabel(f.sets[i]);
    out << ")\n"
        << std::setprecision(2) << "load average (1 min): " << f.loads.front() << " before, "
        << f.loads.back() << " after\n"
        << std::setprecision(1);

    if (f.startupMs.empty()) {
        out << "start-up to first presented frame: unavailable (the system did not say when the "
               "process started)\n";
    } else {
        out << "start-up to first presented frame: " << median(f.startupMs) << " ms (median of";
        for (double ms : f.startupMs) out << " " << ms;
        out << ")\n";
    }
    out << "  ";
    if (f.coldStartupMs >= 0.0)
        out << f.coldStartupMs << " ms";
    else
        out << "unavailable";
    out << " without Mesa's shader cache (as on a first run)\n";
    for (const char* step : kStartupSteps) {
        out << "  " << std::left << std::setw(12) << step << std::right << std::setw(8);
        if (f.stepMs.count(step) != 0)
            out << median(f.stepMs.at(step)) << " ms\n";
        else
            out << "unavailable\n";
    }
    out << "peak resident memory: " << f.rssFirstFrameMb << " MB at the first frame, " << f.rssMb
        << " MB at the end (with the comparison sets' programs)\n";

    const SetFigures& real = f.bySet.at(f.sets.front());
    for (size_t i = 1; i < f.sets.size(); ++i) {
        const SetFigures& other = f.bySet.at(f.sets[i]);
        const bool settings = isSettingsSet(f.sets[i]);
        out << "\nagainst " << (settings ? "the real set with " : "") << f.sets[i]
            << (settings ? "" : "/") << ": ms per pass (glFinish around each), medians over "
            << frames << " frames\nof wall clock and of CPU time (all threads); ratios of the "
            << "medians; paired: median of frame-by-frame CPU ratios\n";
        out << std::left << std::setw(11) << "pass" << std::right;
        const std::filesystem::path folder = std::filesystem::path(f.sets[i]).lexically_normal();
        const std::string label =
            settings ? "with"
                     : (folder.has_filename() ? folder.filename() : folder.parent_path().filename())
                           .string();
        const std::string heads[] = {"real", "p95", "cpu", label.substr(0, 8), "cpu", "ratio"};
        for (const std::string& head : heads) out << std::setw(9) << head;
        out << std::setw(11) << "cpu ratio" << std::setw(9) << "paired"
            << "\n";
        for (const std::string& pass : passRows()) {
            const PassSamples& mine = real.passes.at(pass);
            const PassSamples& theirs = other.passes.at(pass);
            const double wall = median(mine.wallMs);
            const double cpu = median(mine.cpuMs);
            const double otherWall = median(theirs.wallMs);
            const double otherCpu = median(theirs.cpuMs);
            out << std::left << std::setw(11) << pass << std::right << std::setw(9) << wall
                << std::setw(9) << percentile(mine.wallMs, 0.95) << std::setw(9) << cpu
                << std::setw(9) << otherWall << std::setw(9) << otherCpu << std::setprecision(2)
                << std::setw(8) << (otherWall > 0.0 ? wall / otherWall : 0.0) << "x"
                << std::setw(10) << (otherCpu > 0.0 ? cpu / otherCpu : 0.0) << "x" << std::setw(8)
                << pairedRatio(mine.cpuMs, theirs.cpuMs) << "x" << std::setprecision(1) << "\n";
        }
    }
    out << "outside the frame: the capture tool's read-back (the frame's last stages drawn again "
           "into its own target, then read) "
        << median(f.readbackMs)
        << " ms, buffer swap " << median(f.presentMs) << " ms\n";
}

void writeJson(const Figures& f, int frames, int runs, const std::string& path) {
    std::ofstream out(path);
    out << std::fixed << std::setprecision(3);
    auto list = [&](const std::vector<double>& values) {
        out << "[";
        for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
        out << "]";
    };
    out << "{\"frames\": " << frames << ", \"runs\": " << runs << ", \"loadAverages\": ";
    list(f.loads);
    // A figure the system would not give is null.
    const auto figure = [](bool known, double value) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(3);
        if (known) text << value; else text << "null";
        return text.str();
    };
    out << ", \"startupMs\": " << figure(!f.startupMs.empty(), median(f.startupMs))
        << ", \"coldStartupMs\": " << figure(f.coldStartupMs >= 0.0, f.coldStartupMs)
        << ", \"startupRunsMs\": ";
    list(f.startupMs);
    out << ", \"startupSteps\": {";
    const char* separator = "";
    for (const auto& [step, values] : f.stepMs) {
        out << separator << "\"" << step << "\": " << median(values);
        separator = ", ";
    }
    out << "}, \"peakRssFirstFrameMb\": " << f.rssFirstFrameMb << ", \"peakRssMb\": " << f.rssMb
        << ", \"readbackMs\": " << median(f.readbackMs)
        << ", \"presentMs\": " << median(f.presentMs) << ", \"sets\": {";
    separator = "";
    for (const std::string& set : f.sets) {
        const SetFigures& figures = f.bySet.at(set);
        out << separator << "\"" << setLabel(set) << "\": {";
        const char* passSeparator = "";
        for (const std::string& pass : passRows()) {
            const PassSamples& samples = figures.passes.at(pass);
            out << passSeparator << "\"" << pass << "\": {\"medianMs\": " << median(samples.wallMs)
                << ", \"p95Ms\": " << percentile(samples.wallMs, 0.95)
                << ", \"cpuMedianMs\": " << median(samples.cpuMs) << "}";
            passSeparator = ", ";
        }
        out << "}";
        separator = ", ";
    }
    out << "}}\n";
}

bool parseCount(const char* text, int low, int high, int& value) {
    long parsed = 0;
    if (!readCountIn(text, low, high, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::strcmp(argv[1], "--measure") == 0) {
        MeasureRequest request;
        request.frames = std::atoi(argv[2]);
        request.run = std::atoi(argv[3]);
        request.runs = std::atoi(argv[4]);
        request.sets.assign(argv + 5, argv + argc);
        return measureInProcess(request);
    }

    int frames = kDefaultFrames;
    int runs = kDefaultRuns;
    std::string json;
    bool quiet = false;
    std::vector<std::string> sets = {kRealSet, kFloorSet};
    std::string settingsSet;
    bool help = false;
    const auto count = [](const char* name, int high, int& into) {
        return [name, high, &into](const std::string& value, std::string& reason) {
            if (parseCount(value.c_str(), 1, high, into)) return true;
            reason = std::string(name) + " must be between 1 and " + std::to_string(high);
            return false;
        };
    };
    // Read against the folder the bench was started in, which it leaves below; the measuring
    // processes read set names as words.
    const auto shaders = [&sets](const std::string& folder, std::string& reason) {
        sets.push_back(std::filesystem::absolute(folder).lexically_normal().string());
        if (sets.back().find_first_of(" \t\n") == std::string::npos) return true;
        reason = "--shaders takes a folder without blanks in its path, not " +
                 echoedArgument(sets.back());
        return false;
    };
    const std::vector<Option> table = {
        {"--frames", true, count("--frames", 10000, frames)},
        {"--runs", true, count("--runs", 100, runs)},
        {"--json", true,
         [&json](const std::string& value, std::string&) {
             json = value;
             return true;
         }},
        {"--quiet", false, turnsOn(quiet)},
        {"--textbook", false,
         [&sets](const std::string&, std::string&) {
             sets.push_back(kTextbookSet);
             return true;
         }},
        {"--shaders", true, shaders},
        {"--set", true,
         [&](const std::string& assignment, std::string& reason) {
             if (!isSettingsSet(assignment)) {
                 std::cerr << "vantorrick-bench: --set DIR is now --shaders DIR; --set takes "
                           << "NAME=VALUE\n";
                 return shaders(assignment, reason);
             }
             SettingChoice choice;
             if (!parseSettingAssignment(assignment, choice, reason)) return false;
             if (!kSettings[choice.index].stillFrame) {
                 reason = std::string(kSettings[choice.index].name) +
                          " is the running tour's; the bench plays the tour itself";
                 return false;
             }
             settingsSet +=
                 (settingsSet.empty() ? "" : std::string(1, kSettingSeparator)) + assignment;
             return true;
         }},
        {"--help", false, turnsOn(help), true},
        {"-h", false, turnsOn(help), true},
    };
    std::string reason;
    if (!readOptions(std::vector<std::string>(argv + 1, argv + argc), table, reason)) {
        std::cerr << "vantorrick-bench: " << reason << "\n" << kUsage;
        return 2;
    }
    if (help) {
        std::cout << kUsage << kOptionsHelp << std::flush;
        return 0;
    }
    if (!settingsSet.empty()) sets.push_back(settingsSet);
    runs = std::min(runs, frames);
    if (!runOnDisplay(argc, argv, "vantorrick-bench")) return 1;
    const std::filesystem::path userFolder = enterRuntimeFolder("vantorrick-bench");
    if (userFolder.empty()) return 1;
    if (!json.empty()) json = (userFolder / json).string();

    const std::string self = executablePath().string();
    Figures figures;
    figures.sets = sets;
    checkStandIns(sets, figures.problems);
    figures.loads.push_back(oneMinuteLoadAverage());
    Progress progress = startProgress("vantorrick-bench", "tour frames", frames, quiet);
    for (int run = 0; run < runs && figures.problems.empty(); ++run) {
        MeasureRequest request{frames, run, runs, sets};
        runMeasurement(self, request, figures, &progress);
        figures.loads.push_back(oneMinuteLoadAverage());
    }
    if (figures.problems.empty()) {
        Figures cold;
        runMeasurement(self, MeasureRequest{0, 0, 1, {kRealSet}}, cold, nullptr, true);
        figures.problems.insert(figures.problems.end(), cold.problems.begin(), cold.problems.end());
        figures.coldStartupMs = cold.startupMs.empty() ? -1.0 : median(cold.startupMs);
        figures.loads.push_back(oneMinuteLoadAverage());
    }
    finishProgress(progress);
    if (figures.problems.empty()) checkPasses(figures);
    if (!figures.problems.empty()) {
        std::cerr << "vantorrick-bench: no figures, because\n";
        for (const std::string& problem : figures.problems) std::cerr << "  " << problem << "\n";
        return 1;
    }
    printReport(figures, frames, runs, std::cout);
    const auto [lowest, highest] = std::minmax_element(figures.loads.begin(), figures.loads.end());
    if (*highest - *lowest > kLoadChangeWarning)
        std::cout << std::setprecision(2) << "warning: the load average moved between " << *lowest
                  << " and " << *highest << " during the run: wall-clock figures depend on when "
                  << "they were taken; the ratios, from frames drawn side by side, far less\n";
    if (!json.empty()) writeJson(figures, frames, runs, json);
    return 0;
}
