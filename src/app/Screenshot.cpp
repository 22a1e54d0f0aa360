// Screenshots are encoded in memory and written with plain file calls, so that a full disk or a
// folder without write permission is reported with the system's own reason.
#include "Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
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

// A free name: stem.png, else stem-2.png, stem-3.png and so on.
fs::path freePath(const fs::path& folder, const std::string& stem) {
    fs::path path = folder / (stem + ".png");
    std::error_code error;
    for (int n = 2; fs::exists(path, error); ++n)
        path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace

std::string screenshotStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "vantorrick-%Y-%m-%d-%H%M%S", &local);
    return text;
}

std::string saveScreenshot(const FrameImage& image, const std::string& folder, std::time_t when) {
    std::error_code error;
    const fs::path where = fs::absolute(folder, error).lexically_normal();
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
    const fs::path path = freePath(where, screenshotStem(when));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        refuse("cannot write " + path.string() + ": " + std::strerror(errno));
        return "";
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        const int reason = written ? errno : writeError;
        refuse("cannot write " + path.string() + ": " + std::strerror(reason));
        fs::remove(path, error);
        return "";
    }
    std::cout << "Screenshot saved: " << path.string() << std::endl;
    return path.string();
}
