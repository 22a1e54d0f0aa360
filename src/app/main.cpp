// Vantorrick: a furnished room lit by a moving point light, with omnidirectional shadows, a live
// environment probe, a mirror and glass figure, sky, bloom and tone mapping.
#include "ArgumentEcho.h"
#include "CameraPath.h"
#include "Demo.h"
#include "Options.h"
#include "Settings.h"
#include "TourFile.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.run) {
        (line.toStandardError ? std::cerr : std::cout) << line.output << std::flush;
        return line.exitStatus;
    }
    // Checked before any window opens: a tour file with a mistake, a seek beyond the tour's end,
    // or a record file that is not a file, ends the program at once, with status 2.
    DemoOptions options = line.options;
    std::string error;
    if (!options.tourFile.empty() && !readTourFile(options.tourFile, options.tour, error)) {
        std::cerr << "vantorrick: " << error << std::endl;
        return 2;
    }
    Camera tour;
    if (options.tourFile.empty())
        setBuiltInPath(tour);
    else
        installTour(tour, options.tour);
    if (!settingsWithinTour(options.settings, pathLength(tour), error) ||
        (options.startGiven &&
         !timeWithinTour("--start", options.startTime, pathLength(tour), error))) {
        std::cerr << "vantorrick: " << error << std::endl;
        return 2;
    }
    if (!options.recordFile.empty() && !recordTargetAllowed(options.recordFile, error)) {
        std::cerr << "vantorrick: " << escapedControls(options.recordFile)
                  << ": --record cannot save a tour there: " << error << std::endl;
        return 2;
    }
    return runDemo(options);
}
