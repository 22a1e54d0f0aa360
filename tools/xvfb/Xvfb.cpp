// xvfb-run -a picks a free display number, so tools and tests running at the same time each get a
// server of their own. The marker in the environment keeps a re-run whose server failed to come
// up from starting another one.
#include "Xvfb.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

const char* kMarker = "VANTORRICK_ON_XVFB";

}  // namespace

bool runOnDisplay(int argc, char** argv, const char* toolName) {
    const char* display = std::getenv("DISPLAY");
    if ((display != nullptr && *display != '\0') || std::getenv(kMarker) != nullptr) return true;
    setenv(kMarker, "1", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"),
                               const_cast<char*>(VANTORRICK_XVFB_SERVER_ARGS)};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::cerr << toolName << ": no display, and xvfb-run could not be started\n";
    return false;
}
