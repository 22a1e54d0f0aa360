// Where the demo's files are. It reads them by relative path from its working directory. Started
// from a folder that holds none of them, it works from its executable's folder when that holds
// them (the runtime folder), and says so; else every file's failure message follows, and one line
// says why before they come. A folder with some of the files is the user's: the demo works there.
#pragma once

#include <filesystem>
#include <string>

// True when folder holds any of the demo's files: a stage file of the eight programs, or
// resources/.
bool holdsDemoFiles(const std::filesystem::path& folder);

// The one line, without its line end, that the demo prints on standard error when its working
// directory, folder, holds none of its files.
std::string noDemoFilesLine(const std::filesystem::path& folder);

// The one line, without its line end, that says the demo works from ownFolder, its executable's,
// since workingFolder holds none of its files.
std::string workingFromLine(const std::filesystem::path& workingFolder,
                            const std::filesystem::path& ownFolder);

// Keeps the working directory when it holds any of the demo's files, and returns "". Otherwise
// makes executableFolder the working directory when that holds them and returns
// workingFromLine, or returns noDemoFilesLine; the demo prints either on standard error.
std::string chooseDemoFolder(const std::filesystem::path& executableFolder);
