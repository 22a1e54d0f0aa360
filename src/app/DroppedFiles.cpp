// Dropped files as the figure or the sky; see DroppedFiles.h.
#include "DroppedFiles.h"

#include "Demo.h"
#include "OnScreenNote.h"
#include "UserFiles.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// Paths from onDrop in drop order, waiting for useDroppedFiles to take them.
std::vector<std::string> dropped;

std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path with no file-name part, such as "skies/", is shown whole.
    return name.empty() ? path : name;
}

}  // namespace

void onDrop(GLFWwindow*, int count, const char** paths) {
    for (int i = 0; i < count; ++i) dropped.emplace_back(paths[i]);
}

DroppedKind droppedKind(const std::string& path) {
    std::error_code error;
    // Checked before the extension, so a folder with an image-like name is still a sky; an
    // is_directory error counts as not a folder.
    if (std::filesystem::is_directory(path, error)) return DroppedKind::Sky;
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowercased through unsigned char, which keeps tolower's argument valid; "Sky.HDR" then
    // matches ".hdr".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* image : {".png", ".jpg", ".jpeg", ".hdr"})
        if (extension == image) return DroppedKind::Sky;
    return DroppedKind::Figure;
}

std::vector<std::string> useDroppedFiles(Demo& demo) {
    std::vector<std::string> notes;
    // Moving out and then clearing leaves the list empty and in a known state, because a
    // moved-from vector is not guaranteed empty, so each path is used once.
    const std::vector<std::string> paths = std::move(dropped);
    dropped.clear();
    for (const std::string& path : paths) {
        const bool sky = droppedKind(path) == DroppedKind::Sky;
        std::string reason;
        const bool shown = sky ? showSkyPath(demo, path, reason) : showFigureFile(demo, path, reason);
        const std::string role = sky ? "sky" : "figure";
        if (shown) {
            notes.push_back(role + ": " + fileNameOf(path));
        } else {
            notes.push_back(fileNameOf(path) + " not used as the " + role + ": " + reason);
            std::cout << path << " not used as the " << role << ": " << reason << std::endl;
        }
        // Each note, success or failure, goes on screen stamped with the window library's current
        // time.
        showNote(notes.back(), glfwGetTime());
    }
    return notes;
}
