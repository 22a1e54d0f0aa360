// vantorrick-splice SOURCE_FOLDER STAGE TARGET: the build's step that writes the runtime copy of
// one stage file of shaders/, with shaders/common/ spliced in (GlslSplice.h).
#include "GlslSplice.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vantorrick-splice SOURCE_FOLDER STAGE TARGET" << std::endl;
        return 2;
    }
    std::string error;
    if (!spliceStageFile(argv[1], argv[2], argv[3], error)) {
        std::cerr << "vantorrick-splice: " << error << std::endl;
        return 1;
    }
    return 0;
}
