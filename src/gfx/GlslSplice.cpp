// Splicing shaders/common/ into the runtime copies, and mapping compile logs back through the
// copies' #line directives. A copy starts with two comment lines (GLSL allows comments before
// #version): what it was made from, and the table of source-string numbers.
#include "GlslSplice.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

const char* const kSourceTree = "shaders/";
const char* const kTablePrefix = "// #line sources: ";
// NOTE: Mesa reports every location under source string 0, whatever #line set, so shared file K
// is also numbered from line K * kPartLines + 1; the line alone then says which file it is.
constexpr std::size_t kPartLines = 10000;
const std::regex kInclude(R"re(^\s*#include\s+"([^"]+)"\s*$)re");
const std::regex kVersion(R"(^\s*#version\b.*$)");

bool readText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// The names of the source strings that the table in source lists, by number.
std::vector<std::string> sourceTable(const std::string& source) {
    std::vector<std::string> names;
    std::istringstream stream(source);
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind(kTablePrefix, 0) != 0) continue;
        std::istringstream entries(line.substr(std::string(kTablePrefix).size()));
        for (std::string entry; std::getline(entries, entry, ',');) {
            std::istringstream fields(entry);
            std::size_t number = 0;
            std::string name;
            if (fields >> number >> name && number == names.size()) names.push_back(name);
        }
        break;
    }
    return names;
}

}  // namespace

bool splicedStage(const std::string& sourceFolder, const std::string& stageName, std::string& text,
                  std::string& error) {
    std::string stage;
    if (!readText(sourceFolder + "/" + stageName, stage)) {
        error = kSourceTree + stageName + ": cannot be read";
        return false;
    }
    std::vector<std::string> names = {kSourceTree + stageName};
    std::ostringstream body;
    int lineNumber = 0;
    for (const std::string& line : lines(stage)) {
        ++lineNumber;
        std::smatch include;
        if (std::regex_match(line, include, kInclude)) {
            const std::string name = include[1];
            std::string shared;
            if (!readText(sourceFolder + "/" + name, shared)) {
                error = kSourceTree + stageName + ":" + std::to_string(lineNumber) +
                        ": no shared GLSL file " + name;
                return false;
            }
            if (!shared.empty() && shared.back() != '\n') shared += '\n';
            body << "#line " << names.size() * kPartLines + 1 << " " << names.size() << "\n"
                 << shared;
            body << "#line " << lineNumber + 1 << " 0\n";
            names.push_back(kSourceTree + name);
            continue;
        }
        body << line << "\n";
        // #line may not come before #version: the stage's numbering starts right after it.
        if (std::regex_match(line, kVersion)) body << "#line " << lineNumber + 1 << " 0\n";
    }
    std::ostringstream copy;
    copy << "// Made by the build from " << names[0] << " with " << kSourceTree
         << "common/ spliced in: edit that file, not this copy (F5 in the demo makes it again).\n";
    copy << kTablePrefix;
    for (std::size_t i = 0; i < names.size(); ++i) copy << (i ? ", " : "") << i << " " << names[i];
    copy << "\n" << body.str();
    text = copy.str();
    return true;
}

bool spliceStageFile(const std::string& sourceFolder, const std::string& stageName,
                     const std::string& targetPath, std::string& error) {
    std::string text;
    if (!splicedStage(sourceFolder, stageName, text, error)) return false;
    std::string existing;
    if (readText(targetPath, existing) && existing == text) return true;
    std::ofstream file(targetPath, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        error = targetPath + ": cannot be written";
        return false;
    }
    return true;
}

std::string sourceMappedLog(const std::string& log, const std::string& source) {
    const std::vector<std::string> names = sourceTable(source);
    if (names.empty()) return log;
    // Mesa "0:12(5): ", AMD and Intel "ERROR: 0:12: ", NVIDIA "0(12) : ".
    static const std::regex location(
        R"(^(ERROR: |WARNING: )?(\d+)(?::(\d+)(?:\((\d+)\))?|\((\d+)\)) ?:)");
    std::ostringstream mapped;
    std::istringstream stream(log);
    bool first = true;
    for (std::string line; std::getline(stream, line); first = false) {
        if (!first) mapped << "\n";
        std::smatch at;
        // More digits than any copy has would overflow the conversions.
        const bool located = std::regex_search(line, at, location) && at[2].length() < 6 &&
                             (at[3].length() + at[5].length()) < 9;
        const std::size_t lineNumber = located ? std::stoul(at[3].matched ? at[3] : at[5]) : 0;
        std::size_t number = located ? std::stoul(at[2]) : names.size();
        if (lineNumber > kPartLines) number = lineNumber / kPartLines;
        if (number >= names.size()) {
            mapped << line;
            continue;
        }
        mapped << at[1] << names[number] << ":" << lineNumber % kPartLines;
        if (at[4].matched) mapped << ":" << at[4];
        mapped << ":" << at.suffix();
    }
    if (!log.empty() && log.back() == '\n') mapped << "\n";
    return mapped.str();
}
