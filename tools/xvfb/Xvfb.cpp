// xvfb-run -a picks a free display number, so tools and tests running at the same time each get a
// server of their own. The marker in the environment keeps a re-run whose server failed to come
// up from starting another one.
#include "Xvfb.h"

#include "Platform.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* kMarker = "VANTORRICK_ON_XVFB";

}  // namespace

bool runOnDisplay(int argc, char** argv, const char* toolName) {
    if (!needsPrivateDisplay() || std::getenv(kMarker) != nullptr) return true;
    setEnvironmentVariable(kMarker, "1");
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", VANTORRICK_XVFB_SERVER_ARGS};
    args.insert(args.end(), argv, argv + argc);
    runInstead(args);
    std::cerr << toolName << ": no display, and xvfb-run could not be started\n";
    return false;
}
