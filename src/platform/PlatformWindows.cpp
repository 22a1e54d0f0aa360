// Windows. Files go through the C runtime's descriptors where it has the call (so that errors
// read as errno texts, as on Linux), and through the Win32 API where it has none: replacing a
// file, the process's times and memory, and child processes joined by a pipe.
#include "FileCalls.h"
#include "Platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <psapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

double milliseconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) * 1e-4;  // 100 ns units
}

// The errno value closest to the last Win32 error, for the calls that set only the latter.
int lastErrorAsErrno() {
    switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        default: return EIO;
    }
}

// One argument quoted as the C runtime's command-line parser reads it back.
std::wstring quotedArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring wide(const std::string& text) { return fs::path(text).wstring(); }

}  // namespace

int createNewFile(const fs::path& path, int mode) {
    // Creating new never opens what stands at the name, a link included.
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  (mode & 0200) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD);
}

bool writeAllBytes(int file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - done, 1u << 30));
        const int written = _write(file, bytes + done, chunk);
        if (written < 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool flushToDisk(int file) { return _commit(file) == 0; }

bool closeFile(int file) { return _close(file) == 0; }

void removeFile(const fs::path& path) { _wunlink(path.c_str()); }

int renameOver(const fs::path& from, const fs::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : lastErrorAsErrno();
}

int currentProcessId() { return _getpid(); }

int takeFreeName(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move takes to only when it is free.
    return MoveFileExW(from.c_str(), to.c_str(), 0) != 0 ? 0 : lastErrorAsErrno();
}

std::size_t openFileSize(std::FILE* file) {
    struct _stat64 status {};
    return _fstat64(_fileno(file), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

fs::path executablePath() {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0 || length >= self.size()) return {};
    self.resize(length);
    return fs::path(self);
}

bool standardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

std::tm localCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

double peakResidentMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0.0;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

double processCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1.0;
    return milliseconds(kernel) + milliseconds(user);
}

double millisecondsSinceProcessStart() {
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1.0;
    GetSystemTimeAsFileTime(&now);
    return milliseconds(now) - milliseconds(created);
}

double oneMinuteLoadAverage() { return 0.0; }

void keepInputLibraryLoaded() {
    // Under Wine, XInput's device thread ran on after glfwTerminate unloaded the library and
    // faulted on its unmapped code (the bench's measuring process, which goes on working after
    // glfwTerminate). One more reference, never given back, keeps the code mapped.
    LoadLibraryW(L"xinput1_4.dll");
}

bool forwardCompatibleContextRequired() { return false; }

bool needsPrivateDisplay() { return false; }

void setEnvironmentVariable(const std::string& name, const std::string& value) {
    _putenv_s(name.c_str(), value.c_str());
}

void runInstead(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    if (_spawnvp(_P_WAIT, argv[0], argv.data()) >= 0) std::exit(0);
}

bool startChild(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& extraEnvironment,
                ChildPipe pipe, ChildProcess& child) {
    // Wine starts its desktop process when a process first needs the desktop, and gives it that
    // process's standard error. Were the child the first, the desktop would hold the child's end
    // of the pipe for its whole life, and reading the pipe would never end; asked for here, the
    // desktop is this process's.
    GetDesktopWindow();
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return false;
    const HANDLE childEnd = pipe == ChildPipe::ToInput ? readEnd : writeEnd;
    const HANDLE ownEnd = pipe == ChildPipe::ToInput ? writeEnd : readEnd;
    SetHandleInformation(ownEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = pipe == ChildPipe::ToInput ? childEnd : GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = pipe == ChildPipe::FromOutput ? childEnd : GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = pipe == ChildPipe::FromOutput ? childEnd : GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine;
    for (const std::string& arg : args)
        commandLine += (commandLine.empty() ? L"" : L" ") + quotedArgument(wide(arg));
    // The child inherits this process's environment, with the extra variables set meanwhile and
    // put back as they were afterwards.
    std::vector<std::pair<std::wstring, std::wstring>> before;
    for (const auto& [name, value] : extraEnvironment) {
        const std::wstring wideName = wide(name);
        std::wstring old(32768, L'\0');
        const DWORD length =
            GetEnvironmentVariableW(wideName.c_str(), old.data(), static_cast<DWORD>(old.size()));
        before.emplace_back(wideName, length > 0 ? old.substr(0, length) : std::wstring());
        SetEnvironmentVariableW(wideName.c_str(), wide(value).c_str());
    }
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    for (const auto& [name, value] : before)
        SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
    CloseHandle(childEnd);
    if (!started) {
        CloseHandle(ownEnd);
        return false;
    }
    CloseHandle(process.hThread);
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(ownEnd),
                                           pipe == ChildPipe::ToInput ? 0 : _O_RDONLY);
    child.pipe = _fdopen(descriptor, pipe == ChildPipe::ToInput ? "wb" : "rb");
    child.handle = reinterpret_cast<std::intptr_t>(process.hProcess);
    return true;
}

int finishChild(ChildProcess& child) {
    if (child.pipe != nullptr) std::fclose(child.pipe);
    child.pipe = nullptr;
    const HANDLE process = reinterpret_cast<HANDLE>(child.handle);
    DWORD status = 0;
    const bool waited = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                        GetExitCodeProcess(process, &status);
    CloseHandle(process);
    return waited ? static_cast<int>(status) : -1;
}

void* loadLibraryBeforeGl(const std::string& stem) {
    // Windows hooks GL for a library loaded at any time before the context is made: no restart.
    const std::string name = stem + ".dll";
    HMODULE library = GetModuleHandleA(name.c_str());
    if (library == nullptr) library = LoadLibraryA(name.c_str());
    return reinterpret_cast<void*>(library);
}

void* librarySymbol(void* library, const char* symbol) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), symbol));
}
