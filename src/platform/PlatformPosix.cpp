// Linux and macOS. The two differ only in where the executable's path, the start of the process
// and the unit of peak memory come from.
#include "FileCalls.h"
#include "Platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#include <sys/sysctl.h>
#include <sys/time.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The dynamic loader's variable naming libraries to load ahead of all others; it is set only just
// before the restart's execv and cleared again once the restarted process finds the library
// already loaded.
constexpr const char* kPreloadVariable = "LD_PRELOAD";

// Whether this run is a restart that preloaded name already.
bool preloading(const std::string& name) {
    // The whole value must equal name, so a list such as "libx.so:liby.so" counts as not
    // preloading libx.so.
    const char* preload = std::getenv(kPreloadVariable);
    return preload != nullptr && name == preload;
}

// Starts this program again, with the same arguments, with name loaded ahead of every other
// library, as a tool that injects it would. Returns only when that fails.
void restartWithLibraryFirst(const std::string& name) {
    // The file holds each argument followed by a NUL byte; where it cannot be read, text and args
    // stay empty and the function returns before touching the environment.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::string::size_type start = 0;
    // Splitting "demo\0--x\0": end 4 gives "demo", start 5; end 8 gives "--x", start 9, the size,
    // and the loop stops; a last argument without a NUL takes the rest, since find gives npos.
    while (start < text.size()) {
        const std::string::size_type end = text.find('\0', start);
        args.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // The running binary's own path rather than args[0], so execv needs no PATH search and starts
    // the same file even when it was started by a bare name.
    const fs::path self = executablePath();
    if (args.empty() || self.empty()) return;
    std::vector<char*> argv;
    // argv points into args' buffers, which are not changed again and so stay valid through execv.
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    if (setenv(kPreloadVariable, name.c_str(), 1) != 0) return;
    // On success the process image is replaced and nothing below runs; the arguments pass
    // unchanged and the environment, with the new variable, is inherited.
    execv(self.c_str(), argv.data());
    // Reached only after execv failed: the variable is removed so programs this process starts
    // later do not preload the library.
    unsetenv(kPreloadVariable);
}

// For 2 s and 500000000 ns this gives 2000 + 500 = 2500.0 ms.
double milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

// O_EXCL fails when anything stands at path, and O_NOFOLLOW keeps a link there from being
// followed; O_CLOEXEC keeps the descriptor out of children. Returns the descriptor, or -1 with
// errno set.
int createNewFile(const fs::path& path, int mode) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; an interrupted
// call is retried, any other error returns false with the earlier bytes left written. A size of 0
// returns true without writing.
bool writeAllBytes(int file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(file, bytes + done, size - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool flushToDisk(int file) { return fsync(file) == 0; }

bool closeFile(int file) { return close(file) == 0; }

// The result is not checked: removing a missing file is silent.
void removeFile(const fs::path& path) { unlink(path.c_str()); }

// Returns 0 or the errno value, so callers can print its text; rename replaces an existing to in
// one step.
int renameOver(const fs::path& from, const fs::path& to) {
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int currentProcessId() { return static_cast<int>(getpid()); }

// Returns 0 when to was taken, else errno, such as EEXIST when to already exists; from stays as a
// second name of the same file.
int takeFreeName(const fs::path& from, const fs::path& to) {
    // link() takes the new name only when it is free, and never follows a link standing there.
    return link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Measures the descriptor under the FILE, so bytes still in its buffer are not counted; 0 means an
// empty file or a failed fstat.
std::size_t openFileSize(std::FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

// Either branch gives an empty path on failure, which restartWithLibraryFirst takes as a reason
// not to restart.
fs::path executablePath() {
#ifdef __APPLE__
    char self[4096] = {};
    uint32_t size = sizeof self;
    if (_NSGetExecutablePath(self, &size) != 0) return {};
    std::error_code error;
    const fs::path resolved = fs::canonical(self, error);
    return error ? fs::path() : resolved;
#else
    char self[4096] = {};
    // readlink writes no terminating NUL; the zeroed buffer and the size less one leave one in
    // place.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? fs::path(self) : fs::path();
#endif
}

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

std::tm localCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

double peakResidentMegabytes() {
    rusage usage{};
    // ru_maxrss is in kilobytes on Linux and bytes on macOS: 524288 on Linux and 536870912 on
    // macOS both give 512.0.
    getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);  // bytes there
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes here
#endif
}

// CPU time of all the process's threads, user and system together.
double processCpuMilliseconds() { return milliseconds(CLOCK_PROCESS_CPUTIME_ID); }

double millisecondsSinceProcessStart() {
#ifdef __APPLE__
    int query[] = {CTL_KERN, KERN_PROC, KERN_PROC_PID, getpid()};
    kinfo_proc info{};
    size_t size = sizeof info;
    // A failed query gives 0.0 here, while the Linux branch gives -1.0 for its failures.
    if (sysctl(query, 4, &info, &size, nullptr, 0) != 0) return 0.0;
    timeval now{};
    gettimeofday(&now, nullptr);
    const timeval start = info.kp_proc.p_starttime;
    // The microsecond difference may be negative: now 10.2 s and start 8.9 s give 2000 - 700 =
    // 1300 ms.
    return static_cast<double>(now.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(now.tv_usec - start.tv_usec) * 1e-3;
#else
    // Field 22 of /proc/self/stat, in clock ticks since boot; the name in field 2 may hold blanks.
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The last ')' ends the command name whatever it holds, so the first token after it is field
    // 3.
    const std::string::size_type nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // read counts the fields consumed, with pid and name as 2; the loop stops once field 22 is in
    // field, and a short file leaves read under 22.
    int read = 2;
    while (read < 22 && fields >> field) ++read;
    char* end = nullptr;
    const double ticks = std::strtod(field.c_str(), &end);
    // Rejects a short file, or a token that is not wholly a number.
    if (read < 22 || field.empty() || *end != '\0') return -1.0;
    // With 100 ticks a second, a start at tick 50000 is 500 s after boot; a boot clock at 600000
    // ms then gives 100000 ms.
    return milliseconds(CLOCK_BOOTTIME) - ticks * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
#endif
}

// getloadavg returns how many samples it filled; anything but 1, -1 included, gives 0.0.
double oneMinuteLoadAverage() {
    double loads[1] = {0.0};
    return getloadavg(loads, 1) == 1 ? loads[0] : 0.0;
}

void keepInputLibraryLoaded() {}

bool forwardCompatibleContextRequired() {
#ifdef __APPLE__
    return true;
#else
    return false;
#endif
}

// On Linux an unset or empty DISPLAY leaves no X server to connect to.
bool needsPrivateDisplay() {
#ifdef __APPLE__
    return false;
#else
    const char* display = std::getenv("DISPLAY");
    return display == nullptr || *display == '\0';
#endif
}

void setEnvironmentVariable(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

// execvp searches PATH for args[0] and returns only on failure; args must not be empty, or argv[0]
// is the null terminator.
void runInstead(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
}

bool startChild(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& extraEnvironment,
                ChildPipe pipe, ChildProcess& child) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    // The child's end, and the end this process keeps.
    const int childEnd = pipe == ChildPipe::ToInput ? ends[0] : ends[1];
    const int ownEnd = pipe == ChildPipe::ToInput ? ends[1] : ends[0];
    // Close-on-exec, so that programs this process starts do not hold its end; a child holding the
    // write end of its own input would never read end of file.
    fcntl(ownEnd, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipe == ChildPipe::ToInput) {
        posix_spawn_file_actions_adddup2(&actions, childEnd, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_adddup2(&actions, childEnd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, childEnd, STDERR_FILENO);
    }
    // After the dup2 calls the original descriptor is closed in the child, leaving only the
    // standard descriptors on the pipe.
    posix_spawn_file_actions_addclose(&actions, childEnd);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    for (const auto& [name, value] : extraEnvironment) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp points into environment's strings, which are not changed again before posix_spawnp.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Closed here whether or not the spawn succeeded; the child holds its own copy.
    close(childEnd);
    if (spawned != 0) {
        close(ownEnd);
        return false;
    }
    // The mode follows the direction of this process's end; finishChild closes the pipe only when
    // fdopen gave one.
    child.pipe = fdopen(ownEnd, pipe == ChildPipe::ToInput ? "wb" : "rb");
    child.handle = pid;
    return true;
}

// The pipe is closed before waiting, so a child reading its input sees end of file and can exit. A
// child killed by a signal, or a failed wait, gives -1.
int finishChild(ChildProcess& child) {
    if (child.pipe != nullptr) std::fclose(child.pipe);
    child.pipe = nullptr;
    int status = 0;
    if (waitpid(static_cast<pid_t>(child.handle), &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void* loadLibraryBeforeGl(const std::string& stem) {
#ifdef __APPLE__
    const std::string name = "lib" + stem + ".dylib";
#else
    const std::string name = "lib" + stem + ".so";
#endif
    // RTLD_NOLOAD loads nothing: it succeeds only when the library is already in the process, as
    // after a restart through LD_PRELOAD.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        // In: a restart's preload is not passed on to the programs this one starts.
        if (preloading(name)) unsetenv(kPreloadVariable);
        return library;
    }
    // A trial load that only shows the library can be found and loaded; its handle is not kept,
    // and on failure nullptr returns with no restart.
    if (dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL) == nullptr) return nullptr;
    // Already restarted for it: the library did not load first after all, and again would loop.
    if (!preloading(name)) restartWithLibraryFirst(name);
    // Reached when the restart failed or was not tried; the library loaded above stays loaded, but
    // the caller gets nullptr.
    return nullptr;
}

void* librarySymbol(void* library, const char* symbol) { return dlsym(library, symbol); }
