/*
 * Implements the helpers declared beside it: a scratch working folder made with mkdtemp and
 * removed at scope end, links that mirror a run folder's shaders and resources, file writing, a
 * shell run whose output is gathered, stdout capture through gtest, and a vector comparison that
 * fails on NaN. ScratchDir moves the process's working directory, so while one lives, writeFile,
 * linkRuntimeFolder and every relative path in a test act inside it.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

// Three vertices in, the same three positions out, one strip per triangle.
const char* const kPassThroughGeometry = R"(#version 330 core
layout (triangles) in;
layout (triangle_strip, max_vertices = 3) out;
void main() {
    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); }
    EndPrimitive();
}
)";

ScratchDir::ScratchDir() {
    // mkdtemp fills in the six X's in place, so the pattern must be a writable buffer kept alive
    // until it returns.
    std::string pattern = (fs::temp_directory_path() / "vantorrick-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
    previous = fs::current_path().string();
    fs::current_path(path);
}

// The working directory goes back first so the removal does not delete the folder the process
// stands in; errors are swallowed so the destructor cannot throw.
ScratchDir::~ScratchDir() {
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void linkRuntimeFolder(const std::string& runDir) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(runDir)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), runDir);
        const std::string extension = relative.extension().string();
        const bool shader = relative.parent_path().empty() &&
                            (extension == ".vs" || extension == ".fs" || extension == ".gs");
        // The first path component decides this: shaders count only at the top level, while
        // anything under resources counts at any depth.
        const bool resource = *relative.begin() == "resources";
        if (!shader && !resource) continue;
        if (relative.has_parent_path()) fs::create_directories(relative.parent_path());
        fs::create_symlink(entry.path(), relative);
    }
}

void writeFile(const std::string& path, const std::string& contents) {
    fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
}

Stop runProgram(const std::vector<std::string>& words) {
    // Each word in single quotes for the shell, a quote inside one written '\''.
    std::string command;
    for (const std::string& word : words) {
        command += " '";
        // For example, the word it's becomes 'it'\''s', which closes the quote, adds an escaped
        // quote and reopens it.
        for (char c : word) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    Stop stop{-1, ""};
    // 2>&1 joins standard error to the same pipe, so both streams arrive in the order they were
    // written.
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return stop;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        stop.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A child ended by a signal has no exit code and reports -1.
    stop.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return stop;
}

std::string captureStdout(const std::function<void()>& body) {
    // Flushing before the capture keeps earlier output out of it; flushing after keeps the body's
    // buffered output in it.
    std::cout.flush();
    ::testing::internal::CaptureStdout();
    body();
    std::cout.flush();
    return ::testing::internal::GetCapturedStdout();
}

::testing::AssertionResult vec3Near(const glm::vec3& actual, const glm::vec3& expected,
                                    float tolerance) {
    for (int c = 0; c < 3; ++c) {
        // Written so that a NaN fails: every comparison with it is false.
        if (!(std::fabs(actual[c] - expected[c]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                   << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                   << ") in component " << c;
        }
    }
    return ::testing::AssertionSuccess();
}
