/*
 * Decides at start-up which folder the demo reads its relative-path files from. chooseDemoFolder
 * tests the working directory with holdsDemoFiles first, then the executable's folder, and changes
 * the working directory only when that second folder holds files and the change succeeds. It
 * returns the single line to print on standard error, or "" when the working directory already
 * serves and nothing needs saying.
 */
#include "DemoFiles.h"

#include "Programs.h"

#include <system_error>

namespace fs = std::filesystem;

bool holdsDemoFiles(const fs::path& folder) {
    std::error_code error;
    // exists with an error_code does not throw: an error reads as false, so an unreadable entry
    // just falls through to the next check.
    if (fs::exists(folder / "resources", error)) return true;
    // One stage file of any program is enough; a .gs file is looked for only in programs whose
    // geometryStage is set.
    for (const ProgramFiles& program : kProgramFiles) {
        const std::string stem = program.stem;
        if (fs::exists(folder / (stem + ".vs"), error) ||
            fs::exists(folder / (stem + ".fs"), error) ||
            (program.geometryStage && fs::exists(folder / (stem + ".gs"), error)))
            return true;
    }
    return false;
}

std::string noDemoFilesLine(const fs::path& folder) {
    return "vantorrick: no shader files and no resources/ in " + folder.string() +
           ", the working directory, where the demo reads them; start it from its runtime " +
           "folder, build/run/ (as scripts/run.sh does)";
}

std::string workingFromLine(const fs::path& workingFolder, const fs::path& ownFolder) {
    return "vantorrick: no shader files and no resources/ in " + workingFolder.string() +
           ", the working directory; working from the executable's folder " + ownFolder.string() +
           ", which holds them";
}

std::string chooseDemoFolder(const fs::path& executableFolder) {
    std::error_code error;
    const fs::path workingFolder = fs::current_path(error);
    // When the working directory cannot even be read, "" is returned too, so no line is printed
    // and no directory change is tried.
    if (error || holdsDemoFiles(workingFolder)) return "";
    if (!executableFolder.empty() && holdsDemoFiles(executableFolder)) {
        fs::current_path(executableFolder, error);
        // When changing directory fails, the demo stays where it was and gets the no-files line
        // instead.
        if (!error) return workingFromLine(workingFolder, executableFolder);
    }
    return noDemoFilesLine(workingFolder);
}
