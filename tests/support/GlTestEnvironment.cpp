// The test main: one hidden OpenGL 3.3 core window per suite process, made with the demo's hints,
// loaded through glad the same way the demo loads its entry points, and set to the GL state the
// demo runs in; the demo's globals go back to their start values after every test.
#include "GlTestEnvironment.h"

#include "Demo.h"
#include "DemoGlobals.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

GLFWwindow* sharedWindow = nullptr;

void printGlfwError(int code, const char* description) {
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description);
}

// An X server started without -noreset refuses connections for a moment each time its last
// client leaves; a test process run against such a display tries again before giving up.
bool initWindowLibrary() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (glfwInit()) return true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return false;
}

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        glfwSetErrorCallback(printGlfwError);
        if (!initWindowLibrary()) {
            std::fprintf(stderr, "tests need an X display (run them under xvfb-run)\n");
            std::exit(2);
        }
        hintCoreContext(false);
        sharedWindow =
            glfwCreateWindow(kHdrWidth, kHdrHeight, "Vantorrick tests", nullptr, nullptr);
        if (sharedWindow == nullptr) {
            std::fprintf(stderr, "tests could not create a 3.3 core context\n");
            std::exit(2);
        }
        glfwMakeContextCurrent(sharedWindow);
        if (gladLoadGL(glfwGetProcAddress) == 0) {
            std::fprintf(stderr, "tests could not load the GL entry points\n");
            std::exit(2);
        }
        enableRunState();
    }

    void TearDown() override { glfwTerminate(); }
};

}  // namespace

GLFWwindow* testWindow() { return sharedWindow; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(newDemoGlobalsReset());
    return RUN_ALL_TESTS();
}
