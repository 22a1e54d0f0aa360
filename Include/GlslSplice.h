// The runtime copy of a stage file and the way back from it. The build (and F5, when the source
// tree is at hand) copies each stage file of shaders/ into the runtime folder with the shared text
// of shaders/common/ spliced in where it says #include "common/NAME". The copy says at its top
// what it was made from, with a hash of the rest of its text that tells it from a copy edited in
// the runtime folder, and #line directives number its parts by source string (0 the stage file,
// 1 on the shared files in the order they come; shared file K's lines also start at
// K * 10000 + 1), so that the driver's compile log can be mapped back to the source files and
// their lines. Only regular files are read.
#pragma once

#include <string>

// The runtime copy of sourceFolder/stageName (stageName a bare file name such as
// "BloomShader.fs"). Returns false, with the reason in error, when a file cannot be read or an
// #include names no file of sourceFolder.
bool splicedStage(const std::string& sourceFolder, const std::string& stageName, std::string& text,
                  std::string& error);
// The build's step: writes the runtime copy of sourceFolder/stageName to targetPath in one step
// (an atomic replace), only when its text differs. Returns false, with the reason in error, when
// it cannot.
bool spliceStageFile(const std::string& sourceFolder, const std::string& stageName,
                     const std::string& targetPath, std::string& error);

enum class CopyRefresh {
    Made,        // written anew, in one step
    Current,     // already as the source files make it
    KeptEdited,  // edited in the runtime folder (or in no way a copy made here): left as it is
    KeptLink,    // a symbolic link: left as it is, and nothing written through it
    Failed,      // error says why; what stands at targetPath is left as it is
};
// F5's step: makes the runtime copy at targetPath again as spliceStageFile does, but only when
// nothing stands there or what stands there is still exactly a copy as made (isUneditedCopy).
CopyRefresh refreshStageCopy(const std::string& sourceFolder, const std::string& stageName,
                             const std::string& targetPath, std::string& error);
// body, from the table of source strings on, with the first line that marks it as made here.
std::string markedCopy(const std::string& body);
// Whether text is a runtime copy exactly as it was made: its first line's hash matches the rest.
bool isUneditedCopy(const std::string& text);
// The driver's info log with each location of the form "S:L(C)", "S:L" or "S(L)" at the start of
// a line (source string S, line L, column C) written as "shaders/NAME:L:C" or "shaders/NAME:L",
// after the table in source, the text the log was made from. For a copy edited since it was made,
// the location is compiledName (the file compiled) and the line of source that the compiler
// numbers L instead. Without a table, for a source string it does not name, or for an edited copy
// with no compiledName, a line is left as it is.
std::string sourceMappedLog(const std::string& log, const std::string& source,
                            const std::string& compiledName = "");
