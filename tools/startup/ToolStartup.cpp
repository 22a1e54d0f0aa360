/*
 * Prepares a tool to run the demo's code and reports any failure on standard error under the
 * tool's name. enterRuntimeFolder moves the process into its executable's folder and returns the
 * folder it left. startDemoCleanly opens the hidden window and loads the demo with standard output
 * redirected into a buffer, and treats anything printed as a failure.
 */
#include "ToolStartup.h"

#include <GLFW/glfw3.h>

#include "Platform.h"

#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

fs::path enterRuntimeFolder(const char* toolName) {
    std::error_code error;
    // Read before the change below, which replaces it.
    const fs::path userFolder = fs::current_path(error);
    if (error) {
        std::cerr << toolName << ": cannot read the working directory: " << error.message() << "\n";
        return {};
    }
    const fs::path runtimeFolder = executablePath().parent_path();
    fs::current_path(runtimeFolder, error);
    // An empty folder from executablePath counts as failure even when no error code was set.
    if (runtimeFolder.empty() || error) {
        std::cerr << toolName << ": cannot enter the runtime folder " << runtimeFolder.string()
                  << (error ? ": " + error.message() : std::string()) << "\n";
        return {};
    }
    return userFolder;
}

bool startDemoCleanly(Demo& demo, const char* toolName) {
    std::ostringstream printed;
    // Flushed first so that output buffered earlier reaches the console rather than the capture.
    std::cout.flush();
    std::streambuf* const console = std::cout.rdbuf(printed.rdbuf());
    const bool opened = openWindow(demo, false);
    if (opened) loadDemo(demo);
    std::cout.rdbuf(console);
    // Anything printed counts as failure even when the window opened.
    if (opened && printed.str().empty()) return true;
    std::error_code error;
    std::cerr << printed.str() << toolName << ": start-up in " << fs::current_path(error).string()
              << " failed (its messages above); nothing was written\n";
    glfwTerminate();
    return false;
}
