// Where the demo's files are. It reads them by relative path from its working directory; started
// from another folder it finds none, and every file's failure message follows. This says why in
// one line before they come.
#pragma once

#include <filesystem>
#include <string>

// True when folder holds any of the demo's files: a stage file of the eight programs, or
// resources/.
bool holdsDemoFiles(const std::filesystem::path& folder);

// The one line, without its line end, that the demo prints on standard error when its working
// directory, folder, holds none of its files.
std::string noDemoFilesLine(const std::filesystem::path& folder);
