// Screenshots are encoded in memory and written under the next free name, so that a full disk or
// a folder without write permission is reported with the system's own reason. The file is
// created exclusively and never through a link: whatever already stands at a name, a file or a
// link (dangling or not), is left alone and the next name is taken.
#include "Screenshot.h"

#include "Platform.h"

#include <stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

const char* const kScreenshotFolder = "../screenshots";
const char* const kUnreadFrame =
    "the frame read back from the GPU came back with its colours out of order, three times";

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

void refuse(const std::string& why) {
    std::cout << "Screenshot not saved: " << why << std::endl;
}

}  // namespace

std::string screenshotStem(std::time_t when) {
    const std::tm local = localCalendarTime(when);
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
    if (image.rgb.empty()) {
        refuse(kUnreadFrame);
        return "";
    }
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
    std::string reason;
    if (!writeNextFreeFile(where, screenshotStem(when), ".png", png, path, reason)) {
        refuse("cannot write " + path.string() + ": " + reason);
        return "";
    }
    std::cout << "Screenshot saved: " << path.string() << std::endl;
    return path.string();
}
