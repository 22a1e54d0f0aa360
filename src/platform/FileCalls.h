// The handful of file calls that the file writers of FileWrites.cpp are made of, one definition
// of each per platform (PlatformPosix.cpp, PlatformWindows.cpp). Descriptors are the C runtime's,
// and a failure leaves its reason in errno, so that the writers read the same on every platform.
#pragma once

#include <cstddef>
#include <filesystem>

// Creates path new for writing, in one step with taking the name: -1 when anything stands there,
// a link too (errno EEXIST), or on another failure. mode applies where files have modes.
int createNewFile(const std::filesystem::path& path, int mode);

// Writes all of bytes, going on after a partial write.
bool writeAllBytes(int file, const char* bytes, std::size_t size);

// Waits until what was written is on the disk.
bool flushToDisk(int file);

bool closeFile(int file);

void removeFile(const std::filesystem::path& path);

// Renames from over to in one step, replacing what stands at to. Returns 0 or an errno value.
int renameOver(const std::filesystem::path& from, const std::filesystem::path& to);

int currentProcessId();

// Gives the file from the name to, in one step with taking it, when nothing stands at to (a link
// neither); from loses its own name only where a file cannot have two (Windows), so the caller
// removes it. Returns 0, EEXIST when to is taken, or another errno value.
int takeFreeName(const std::filesystem::path& from, const std::filesystem::path& to);
