// The file writers that are the same on every platform, made of the calls in FileCalls.h.
#include "FileCalls.h"
#include "Platform.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// <stem><extension> for n 1, <stem>-<n><extension> after.
fs::path numberedName(const fs::path& folder, const std::string& stem, int n,
                      const std::string& extension) {
    // With stem "shot" and extension ".png": n 1 gives folder/shot.png, n 2 gives
    // folder/shot-2.png.
    return folder / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
}

}  // namespace

bool writeNextFreeFile(const fs::path& folder, const std::string& stem,
                       const std::string& extension, const std::vector<unsigned char>& bytes,
                       fs::path& path, std::string& error) {
    int file = -1;
    // Only EEXIST moves on to the next number; there is no upper bound on n.
    for (int n = 1; file < 0; ++n) {
        path = numberedName(folder, stem, n, extension);
        file = createNewFile(path, 0644);
        if (file < 0 && errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    const bool written =
        writeAllBytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Saved before closing, since closeFile may overwrite errno; a failed write reports its own
    // reason, otherwise the close's.
    const int writeError = errno;
    const bool closed = closeFile(file);
    if (written && closed) return true;
    error = std::strerror(written ? errno : writeError);
    // Removes the created file so no partial one stays behind.
    removeFile(path);
    return false;
}

int replaceFileAtomically(const fs::path& path, const std::string& bytes,
                          const std::string& temporaryStem,
                          const std::function<bool()>& stillAllowed) {
    // In the same folder, so that the rename replaces the file in one step.
    const fs::path folder = path.parent_path();
    fs::path temporary;
    int file = -1;
    // At most 100 names, n 0 to 99; the process id keeps processes apart. After 100 taken names
    // file stays below 0 and errno is the last EEXIST.
    for (int n = 0; file < 0 && n < 100; ++n) {
        temporary = folder / (temporaryStem + std::to_string(currentProcessId()) + "-" +
                              std::to_string(n) + ".tmp");
        file = createNewFile(temporary, 0666);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) return errno;
    // Flushing before the rename puts the new contents on the disk before they replace the old
    // file.
    bool saved = writeAllBytes(file, bytes.data(), bytes.size()) && flushToDisk(file);
    int reason = errno;
    // A close failure counts only when writing succeeded, so the first failure's reason is the one
    // returned.
    if (!closeFile(file) && saved) {
        saved = false;
        reason = errno;
    }
    // Asked only when everything so far has succeeded.
    if (saved && !stillAllowed()) {
        saved = false;
        reason = replaceRefused;
    }
    if (saved) {
        reason = renameOver(temporary, path);
        saved = reason == 0;
    }
    if (saved) return 0;
    // Any failure after the temporary file was created removes it; path itself is untouched.
    removeFile(temporary);
    return reason;
}

bool moveToNextFreeName(const fs::path& from, const fs::path& folder, const std::string& stem,
                        const std::string& extension, fs::path& path, std::string& error) {
    // Starting at EEXIST makes the loop try name 1 at least once.
    int reason = EEXIST;
    for (int n = 1; reason == EEXIST; ++n) {
        path = numberedName(folder, stem, n, extension);
        reason = takeFreeName(from, path);
    }
    if (reason == 0) {
        // takeFreeName may leave from with its own name, so it is removed only after the new name
        // is taken.
        removeFile(from);
        return true;
    }
    error = std::strerror(reason);
    return false;
}
