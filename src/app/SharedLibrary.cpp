// Shared libraries through the POSIX dynamic loader; "ahead of every other" is LD_PRELOAD, the
// way Linux tools inject a library into a program they start.
#include "SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kPreloadVariable = "LD_PRELOAD";

}  // namespace

void* loadedLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_NOLOAD); }

bool libraryLoads(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_LOCAL) != nullptr; }

void restartWithLibraryFirst(const char* name) {
    // Already restarted for it: the library did not load first after all, and again would loop.
    const char* preload = std::getenv(kPreloadVariable);
    if (preload != nullptr && std::string(preload) == name) return;
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find('\0', start);
        args.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    if (args.empty()) return;
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    if (setenv(kPreloadVariable, name, 1) != 0) return;
    execv("/proc/self/exe", argv.data());
    unsetenv(kPreloadVariable);
}

void forgetLibraryFirst(const char* name) {
    const char* preload = std::getenv(kPreloadVariable);
    if (preload != nullptr && std::string(preload) == name) unsetenv(kPreloadVariable);
}

void* librarySymbol(void* library, const char* symbol) { return dlsym(library, symbol); }
