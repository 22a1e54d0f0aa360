// Splicing shaders/common/ into the runtime copies, and mapping compile logs back through the
// copies' #line directives. A copy starts with two comment lines (GLSL allows comments before
// #version): what it was made from with a hash of the lines below it, and the table of
// source-string numbers. The hash tells a copy as it was made from one edited in the runtime
// folder.
#include "GlslSplice.h"

#include "Platform.h"
#include "RegularFile.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

const char* const kSourceTree = "shaders/";
const char* const kTablePrefix = "// #line sources: ";
// NOTE: Mesa reports every location under source string 0, whatever #line set, so shared file K
// is also numbered from line K * kPartLines + 1; the line alone then says which file it is.
constexpr std::size_t kPartLines = 10000;
const std::regex kInclude(R"re(^\s*#include\s+"([^"]+)"\s*$)re");
const std::regex kVersion(R"(^\s*#version\b.*$)");

// Only a regular file is opened: a named pipe would wait for a writer for ever.
bool readText(const std::string& path, std::string& text) {
    if (!isRegularFile(path)) return false;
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

// 64-bit FNV-1a: enough to tell an edit from the text as made, with no library.
std::string textHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, hash);
    return digits;
}

// The first line of the copy whose other lines are body, made from the stage file sourceName.
std::string madeFromLine(const std::string& sourceName, const std::string& body) {
    return "// Made by the build from " + sourceName + " with " + kSourceTree +
           "common/ spliced in (hash of the lines below " + textHash(body) +
           "): edit that file; F5 in the demo makes this copy again unless it was edited here.\n";
}

// For each line of text, the line number the compiler gives it: one more than the line before, or
// as a #line directive on the line before set it.
std::vector<std::size_t> compilerLineNumbers(const std::string& text) {
    static const std::regex directive(R"(^\s*#\s*line\s+(\d{1,8})\b.*$)");
    std::vector<std::size_t> numbers;
    std::size_t next = 1;
    for (const std::string& line : lines(text)) {
        numbers.push_back(next);
        std::smatch set;
        next = std::regex_match(line, set, directive) ? std::stoul(set[1]) : next + 1;
    }
    return numbers;
}

// The line (from 1; 0 for none) of an edited copy that the compiler numbers lineNumber, whichever
// source string it names. The #line after #version numbers the stage file's lines from 2 again,
// so a number may stand twice: the compiler reports nothing on a blank or comment line, and of
// the rest the later line is the stage file's.
std::size_t editedLineAt(const std::vector<std::string>& textLines,
                         const std::vector<std::size_t>& numbers, std::size_t lineNumber) {
    static const std::regex nothingToCompile(R"(^\s*(//.*)?$)");
    std::size_t any = 0;
    std::size_t code = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != lineNumber) continue;
        any = i + 1;
        if (!std::regex_match(textLines[i], nothingToCompile)) code = i + 1;
    }
    return code != 0 ? code : any;
}

bool isSymbolicLink(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

bool standsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Replaces targetPath with text in one step, as long as allowed() still says yes at the end.
bool replaceCopy(const std::string& targetPath, const std::string& text,
                 const std::function<bool()>& allowed, std::string& error) {
    const int reason = replaceFileAtomically(targetPath, text, ".splice-", allowed);
    if (reason == 0) return true;
    error = targetPath + ": cannot be written" +
            (reason == replaceRefused ? "" : std::string(": ") + std::strerror(reason));
    return false;
}

}  // namespace

std::string markedCopy(const std::string& body) {
    const std::vector<std::string> names = sourceTable(body);
    return madeFromLine(names.empty() ? "" : names[0], body) + body;
}

bool isUneditedCopy(const std::string& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string::npos || sourceTable(text).empty()) return false;
    return markedCopy(text.substr(end + 1)) == text;
}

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
    copy << kTablePrefix;
    for (std::size_t i = 0; i < names.size(); ++i) copy << (i ? ", " : "") << i << " " << names[i];
    copy << "\n" << body.str();
    text = markedCopy(copy.str());
    return true;
}

bool spliceStageFile(const std::string& sourceFolder, const std::string& stageName,
                     const std::string& targetPath, std::string& error) {
    std::string text;
    if (!splicedStage(sourceFolder, stageName, text, error)) return false;
    std::string existing;
    if (readText(targetPath, existing) && existing == text) return true;
    const auto always = [] { return true; };
    return replaceCopy(targetPath, text, always, error);
}

CopyRefresh refreshStageCopy(const std::string& sourceFolder, const std::string& stageName,
                             const std::string& targetPath, std::string& error) {
    if (isSymbolicLink(targetPath)) return CopyRefresh::KeptLink;
    const bool existed = standsThere(targetPath);
    std::string existing;
    if (existed && !readText(targetPath, existing)) {
        error = targetPath + ": not a regular file, or cannot be read";
        return CopyRefresh::Failed;
    }
    if (existed && !isUneditedCopy(existing)) return CopyRefresh::KeptEdited;
    std::string text;
    if (!splicedStage(sourceFolder, stageName, text, error)) return CopyRefresh::Failed;
    if (existed && existing == text) return CopyRefresh::Current;
    // Asked again just before the rename: an edit or a link made meanwhile is the user's too.
    const auto stillAsSeen = [&] {
        if (!existed) return !standsThere(targetPath);
        std::string now;
        return !isSymbolicLink(targetPath) && readText(targetPath, now) && now == existing;
    };
    if (replaceCopy(targetPath, text, stillAsSeen, error)) return CopyRefresh::Made;
    if (isSymbolicLink(targetPath)) return CopyRefresh::KeptLink;
    std::string now;
    if (readText(targetPath, now) && now != existing) return CopyRefresh::KeptEdited;
    return CopyRefresh::Failed;
}

std::string sourceMappedLog(const std::string& log, const std::string& source,
                            const std::string& compiledName) {
    const std::vector<std::string> names = sourceTable(source);
    if (names.empty()) return log;
    // An edited copy's lines no longer stand where its #line directives say: its errors are
    // named by the file compiled and the line in it.
    const bool edited = !isUneditedCopy(source);
    if (edited && compiledName.empty()) return log;
    const std::vector<std::string> sourceLines =
        edited ? lines(source) : std::vector<std::string>();
    const std::vector<std::size_t> numbers =
        edited ? compilerLineNumbers(source) : std::vector<std::size_t>();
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
        std::string place;
        if (located && edited) {
            const std::size_t row = editedLineAt(sourceLines, numbers, lineNumber);
            if (row != 0) place = compiledName + ":" + std::to_string(row);
        } else if (located) {
            std::size_t number = std::stoul(at[2]);
            if (lineNumber > kPartLines) number = lineNumber / kPartLines;
            if (number < names.size())
                place = names[number] + ":" + std::to_string(lineNumber % kPartLines);
        }
        if (place.empty()) {
            mapped << line;
            continue;
        }
        mapped << at[1] << place;
        if (at[4].matched) mapped << ":" << at[4];
        mapped << ":" << at.suffix();
    }
    if (!log.empty() && log.back() == '\n') mapped << "\n";
    return mapped.str();
}
