// The window's context: a forward-compatible one only where the system needs it, or where a test
// run asks for one with VANTORRICK_GL_FORWARD_COMPATIBLE=1, so that a call missing from the
// context macOS gives shows on Linux too.
#include "Demo.h"
#include "GlTestEnvironment.h"

#include "Platform.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// GL_CONTEXT_FLAGS of a hidden window made with the demo's hints; 0 with a failure when none opens.
GLint contextFlagsOfNewWindow() {
    hintCoreContext(false);
    GLFWwindow* window = glfwCreateWindow(64, 64, "Vantorrick tests", nullptr, nullptr);
    glfwDefaultWindowHints();
    if (window == nullptr) {
        ADD_FAILURE() << "no window with the demo's hints";
        return 0;
    }
    glfwMakeContextCurrent(window);
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glfwMakeContextCurrent(testWindow());
    glfwDestroyWindow(window);
    return flags;
}

}  // namespace

TEST(ContextHints, ForwardCompatibleOnlyWhenAskedFor) {
    struct Case {
        const char* asked;  // the variable's value; nullptr: unset
        bool forwardCompatible;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"1", true}};
    for (const Case& c : cases) {
        if (c.asked == nullptr)
            unsetenv("VANTORRICK_GL_FORWARD_COMPATIBLE");
        else
            setenv("VANTORRICK_GL_FORWARD_COMPATIBLE", c.asked, 1);
        const GLint flags = contextFlagsOfNewWindow();
        EXPECT_EQ((flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0,
                  c.forwardCompatible || forwardCompatibleContextRequired())
            << "VANTORRICK_GL_FORWARD_COMPATIBLE=" << (c.asked ? c.asked : "(unset)");
    }
    unsetenv("VANTORRICK_GL_FORWARD_COMPATIBLE");
}
