// vantorrick-assetgen OUTPUT_DIR: writes every model, material image and sky face the demo reads
// into OUTPUT_DIR (the runtime folder's resources/). Deterministic: the same bytes on every run,
// although the steps run side by side (each writes its own files).
#include "Models.h"

#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

namespace {

struct Step {
    const char* folder;
    bool (*generate)(const std::string&, std::string&);
};

const Step kSteps[] = {
    {"skybox", generateSky}, {"room", generateRoom},        {"diningTable", generateDiningSet},
    {"man", generateMan},    {"testModel", generateStatue}, {"testModel", generateLightCube},
    {"samples", generateSamples},
};
constexpr size_t kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cout << "usage: vantorrick-assetgen OUTPUT_DIR" << std::endl;
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const Step& step : kSteps) {
        std::error_code ignored;
        std::filesystem::create_directories(root / step.folder, ignored);
    }
    std::vector<std::string> errors(kStepCount);
    std::vector<char> done(kStepCount, 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < kStepCount; ++i) {
        workers.emplace_back([&, i] {
            done[i] = kSteps[i].generate((root / kSteps[i].folder).string(), errors[i]) ? 1 : 0;
        });
    }
    for (std::thread& worker : workers) worker.join();
    int status = 0;
    for (size_t i = 0; i < kStepCount; ++i) {
        if (!done[i]) {
            std::cout << "assetgen: " << errors[i] << std::endl;
            status = 1;
        }
    }
    return status;
}
