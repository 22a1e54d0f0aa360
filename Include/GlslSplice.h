// The runtime copy of a stage file and the way back from it. The build (and F5, when the source
// tree is at hand) copies each stage file of shaders/ into the runtime folder with the shared text
// of shaders/common/ spliced in where it says #include "common/NAME". The copy says at its top
// what it was made from, and #line directives number its parts by source string (0 the stage
// file, 1 on the shared files in the order they come; shared file K's lines also start at
// K * 10000 + 1), so that the driver's compile log can be mapped back to the source files and
// their lines.
#pragma once

#include <string>

// The runtime copy of sourceFolder/stageName (stageName a bare file name such as
// "BloomShader.fs"). Returns false, with the reason in error, when a file cannot be read or an
// #include names no file of sourceFolder.
bool splicedStage(const std::string& sourceFolder, const std::string& stageName, std::string& text,
                  std::string& error);
// Writes the runtime copy of sourceFolder/stageName to targetPath, replacing it only when its
// text differs. Returns false, with the reason in error, when it cannot.
bool spliceStageFile(const std::string& sourceFolder, const std::string& stageName,
                     const std::string& targetPath, std::string& error);
// The driver's info log with each location of the form "S:L(C)", "S:L" or "S(L)" at the start of
// a line (source string S, line L, column C) written as "shaders/NAME:L:C" or "shaders/NAME:L",
// after the table in source, the text the log was made from. Without a table, or for a source
// string it does not name, a line is left as it is.
std::string sourceMappedLog(const std::string& log, const std::string& source);
