// Screenshots are encoded in memory and written with plain file calls, so that a full disk or a
// folder without write permission is reported with the system's own reason. The file is created
// exclusively and never through a link: whatever already stands at a name, a file or a link
// (dangling or not), is left alone and the next name is taken.
#include "Screenshot.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

const char* const kScreenshotFolder = "../screenshots";

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

void refuse(const std::string& why) {
    std::cout << "Screenshot not saved: " << why << std::endl;
}

// Creates the first free name of stem.png, stem-2.png, stem-3.png and so on, and sets path to
// it. Returns the open file, or -1 with errno set when a name could not be created for another
// reason than being taken.
int createFreeFile(const fs::path& folder, const std::string& stem, fs::path& path) {
    path = folder / (stem + ".png");
    for (int n = 2;; ++n) {
        const int file =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0 || errno != EEXIST) return file;
        path = folder / (stem + "-" + std::to_string(n) + ".png");
    }
}

bool writeAll(int file, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string screenshotStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "vantorrick-%Y-%m-%d-%H%M%S", &local);
    return text;
}

std::string resolvedScreenshotFolder() {
    std::error_code error;
    const fs::path folder = fs::absolute(kScreenshotFolder, error).lexically_normal();
    return error ? kScreenshotFolder : folder.string();
}

std::string saveScreenshot(const FrameImage& image, const std::string& folder, std::time_t when) {
    std::error_code error;
    // A relative folder needs the working folder, which may have been removed since start.
    const fs::path where = fs::absolute(folder, error).lexically_normal();
    if (error) {
        refuse("cannot find the folder " + folder + ": " + error.message());
        return "";
    }
    fs::create_directories(where, error);
    if (error) {
        refuse("cannot make the folder " + where.string() + ": " + error.message());
        return "";
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, image.rgb.data(),
                               image.width * 3) == 0) {
        refuse("the image could not be encoded as PNG");
        return "";
    }
    fs::path path;
    const int file = createFreeFile(where, screenshotStem(when), path);
    if (file < 0) {
        refuse("cannot write " + path.string() + ": " + std::strerror(errno));
        return "";
    }
    const bool written = writeAll(file, png);
    const int writeError = errno;
    const bool closed = close(file) == 0;
    if (!written || !closed) {
        const int reason = written ? errno : writeError;
        refuse("cannot write " + path.string() + ": " + std::strerror(reason));
        unlink(path.c_str());
        return "";
    }
    std::cout << "Screenshot saved: " << path.string() << std::endl;
    return path.string();
}
