// What differs between Linux, macOS and Windows, behind one plain interface: files created new
// or replaced in one step, the executable's folder, the console, the process's own figures and
// the child processes the tools start. PlatformPosix.cpp serves Linux and macOS,
// PlatformWindows.cpp Windows; the build compiles the one that fits, and FileWrites.cpp for
// both. Failures come back as the C library's error texts, so that the same fault reads the same
// on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Writes bytes into folder as the first free name of <stem><extension>, <stem>-2<extension>,
// <stem>-3<extension> and so on. Each name is created new, in one step with taking it, and never
// through a link: anything that stands at a name, a link too (dangling or not), is left alone
// and the next name is tried. The file's mode is 0644 less the umask where modes exist. Returns
// true with path set to the file written; on failure path is the name that failed and error the
// reason, and no file is left behind.
bool writeNextFreeFile(const std::filesystem::path& folder, const std::string& stem,
                       const std::string& extension, const std::vector<unsigned char>& bytes,
                       std::filesystem::path& path, std::string& error);

// Replaces path with bytes in one step: they are written to a new file beside it, flushed to the
// disk and renamed over it, so that a reader sees the old file or the new one, never a part. The
// new file is named <temporaryStem><process id>-<n>.tmp with the first n free, created in one
// step with taking the name: a name of a few bytes, so that it fits wherever path's name does.
// stillAllowed is asked last, just before the rename, after the slow part. Returns 0, the errno
// value of the step that failed, or replaceRefused when stillAllowed said no (the temporary file
// is then removed).
constexpr int replaceRefused = -1;
int replaceFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                          const std::string& temporaryStem,
                          const std::function<bool()>& stillAllowed);

// Moves the file from into folder as the first free name of <stem><extension>, <stem>-2<extension>
// and so on, each taken in one step with moving there: anything that stands at a name, a link
// too, is left alone and the next name is tried. Returns true with path set to the name taken;
// on failure error is the reason, and from is left where it was.
bool moveToNextFreeName(const std::filesystem::path& from, const std::filesystem::path& folder,
                        const std::string& stem, const std::string& extension,
                        std::filesystem::path& path, std::string& error);

// The size of an open file, 0 when it cannot be read.
std::size_t openFileSize(std::FILE* file);

// The running executable's file; empty when the system cannot say.
std::filesystem::path executablePath();

// Whether standard error is shown on a terminal (a console on Windows) rather than sent to a
// file or a pipe.
bool standardErrorIsTerminal();

// The calendar time when in the local time zone.
std::tm localCalendarTime(std::time_t when);

// This process's peak resident memory so far, in MB.
double peakResidentMegabytes();

// The CPU time this process has used, all its threads together, in milliseconds.
double processCpuMilliseconds();

// Milliseconds since this process started, by the system's record of its start; negative when
// the system will not say (on Linux, /proc/self/stat cannot be read).
double millisecondsSinceProcessStart();

// The system's one-minute load average; 0 where the system keeps none (Windows).
double oneMinuteLoadAverage();

// Keeps the system's game-controller library (XInput on Windows) loaded for the process's life.
// The window library loads it at its start and unloads it at its end, while Wine's build of it
// may still run a thread of its own in it. Nothing elsewhere.
void keepInputLibraryLoaded();

// Whether the system makes a 3.3 core context only when it is asked for a forward-compatible
// one: macOS.
bool forwardCompatibleContextRequired();

// Whether a program that opens a window needs a private X server first: on Linux without a
// display. macOS and Windows always have a desktop to open a hidden window on.
bool needsPrivateDisplay();

// Sets a variable in this process's environment, which child processes inherit.
void setEnvironmentVariable(const std::string& name, const std::string& value);

// Replaces this process by the program args[0] (searched on the PATH) with args. Returns only
// when that cannot start.
void runInstead(const std::vector<std::string>& args);

// A child process joined to this one by a pipe: either its standard input, or its standard
// output and standard error together. pipe is a C stream of this side of the pipe.
struct ChildProcess {
    std::FILE* pipe = nullptr;
    std::intptr_t handle = 0;
};

enum class ChildPipe { ToInput, FromOutput };

// Starts args[0] (searched on the PATH unless it names a folder) with args, extraEnvironment
// added to this process's environment. Returns false when the program cannot be started.
bool startChild(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& extraEnvironment,
                ChildPipe pipe, ChildProcess& child);

// Closes this side of the pipe, waits for the child and returns its exit status, or -1 when it
// did not exit normally (a signal, or it could not be waited for).
int finishChild(ChildProcess& child);

// A library that must be in the process before the GL library is used, named by its stem
// ("renderdoc": librenderdoc.so, renderdoc.dll), or null when the system has none. Windows loads
// it here. Linux gives it the GL calls only when it was loaded ahead of the GL library, so a
// process that lacks it starts itself again with it preloaded and the same arguments (this call
// does not return then); a run that is such a restart already does not restart again, and keeps
// the preload from the processes it starts.
void* loadLibraryBeforeGl(const std::string& stem);

// The address of symbol in a library from loadLibraryBeforeGl, null when it has none.
void* librarySymbol(void* library, const char* symbol);
