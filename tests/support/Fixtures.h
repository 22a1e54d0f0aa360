// Small helpers for tests that write their own fixture files, read the console and compare
// vectors.
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A fresh scratch folder under the system temp folder, removed with its contents at the end of
// the scope; the working directory is moved into it and back.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path;
    std::string previous;
};

// Mirrors a runtime folder's shader files and resources into the working directory as links, so
// that a test changes only what it replaces (remove the link first) and copies nothing else.
void linkRuntimeFolder(const std::string& runDir);

// Writes text (or bytes) to a file relative to the working directory, making parent folders.
void writeFile(const std::string& path, const std::string& contents);

// A geometry stage that passes every triangle on unchanged.
extern const char* const kPassThroughGeometry;

// How a program run by runProgram ended: its exit status (-1 when a signal ended it) and all it
// wrote to standard output and standard error, interleaved as written.
struct Stop {
    int status;
    std::string output;
};
// Runs a program with exactly these words as its arguments (the first names the program); any
// byte but NUL may be in a word.
Stop runProgram(const std::vector<std::string>& words);

// Runs body and returns everything it wrote to standard output.
std::string captureStdout(const std::function<void()>& body);

// Each component of actual within tolerance of expected (a tolerance of 0 asks for the exact
// value); a NaN never is.
::testing::AssertionResult vec3Near(const glm::vec3& actual, const glm::vec3& expected,
                                    float tolerance);
