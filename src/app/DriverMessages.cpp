// The --gl-debug channel. Messages arrive synchronously, on the thread and inside the call that
// caused them, so a line printed comes right after the call that earned it.
#include "DriverMessages.h"

#include <GLFW/glfw3.h>

#include <iostream>
#include <set>

namespace {

// Any source not listed, GL_DEBUG_SOURCE_OTHER included, reads "other".
const char* sourceWord(GLenum source) {
    switch (source) {
        case GL_DEBUG_SOURCE_API: return "api";
        case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "window-system";
        case GL_DEBUG_SOURCE_SHADER_COMPILER: return "shader-compiler";
        case GL_DEBUG_SOURCE_THIRD_PARTY: return "third-party";
        case GL_DEBUG_SOURCE_APPLICATION: return "application";
        default: return "other";
    }
}

const char* typeWord(GLenum type) {
    switch (type) {
        case GL_DEBUG_TYPE_ERROR: return "error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined-behaviour";
        case GL_DEBUG_TYPE_PORTABILITY: return "portability";
        case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
        case GL_DEBUG_TYPE_MARKER: return "marker";
        case GL_DEBUG_TYPE_PUSH_GROUP: return "push-group";
        case GL_DEBUG_TYPE_POP_GROUP: return "pop-group";
        default: return "other";
    }
}

// GL_DEBUG_SEVERITY_NOTIFICATION and any unknown value both read "notification".
const char* severityWord(GLenum severity) {
    switch (severity) {
        case GL_DEBUG_SEVERITY_HIGH: return "high";
        case GL_DEBUG_SEVERITY_MEDIUM: return "medium";
        case GL_DEBUG_SEVERITY_LOW: return "low";
        default: return "notification";
    }
}

void GLAPIENTRY onDriverMessage(GLenum source, GLenum type, GLuint id, GLenum severity,
                                GLsizei length, const GLchar* message, const void*) {
    // Lasts the whole run and is keyed on the whole formatted line, so the same text with a
    // different id, type or severity still prints once more.
    static std::set<std::string> printed;
    // A negative length means the driver's text is null-terminated; otherwise exactly length bytes
    // are taken.
    const std::string text = length < 0 ? std::string(message) : std::string(message, length);
    const std::string line = driverMessageLine(source, type, severity, id, text);
    if (printed.insert(line).second) std::cerr << line << std::endl;
}

}  // namespace

// A window hint, so it applies only to the next window made and must come before that window is
// created.
void hintDebugContext() { glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE); }

void printDriverMessages() {
    GLint flags = 0;
    // The context flags show whether a debug context was actually given; the line below is printed
    // either way.
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    std::cerr << debugContextLine((flags & GL_CONTEXT_FLAG_DEBUG_BIT) != 0, GLAD_GL_KHR_debug != 0)
              << std::endl;
    // Without the extension no callback is installed, and only the explanatory line appears.
    if (!GLAD_GL_KHR_debug) return;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDriverMessage, nullptr);
    // Low-severity messages are off unless asked for; --gl-debug asks for all.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    // Comes after the enable-all, which would otherwise switch these on again; the push and pop
    // group notices from the application source stay silent.
    for (const GLenum groupType : {GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_TYPE_POP_GROUP})
        glDebugMessageControl(GL_DEBUG_SOURCE_APPLICATION, groupType, GL_DONT_CARE, 0, nullptr,
                              GL_FALSE);
}

std::string driverMessageLine(GLenum source, GLenum type, GLenum severity, GLuint id,
                              const std::string& text) {
    std::string flat = text;
    while (!flat.empty() && (flat.back() == '\n' || flat.back() == '\r')) flat.pop_back();
    for (char& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    // For example an API error of high severity with id 7 prints as "gl-debug: api error high 7: "
    // followed by the text.
    return std::string("gl-debug: ") + sourceWord(source) + " " + typeWord(type) + " " +
           severityWord(severity) + " " + std::to_string(id) + ": " + flat;
}

// A missing extension wins over the context flag, since without KHR_debug nothing is reported
// either way.
std::string debugContextLine(bool debugContext, bool driverReports) {
    if (!driverReports)
        return "vantorrick: --gl-debug: the driver has no KHR_debug, so it reports nothing";
    return debugContext ? "vantorrick: --gl-debug: a debug context; each distinct message of the "
                          "driver follows once"
                        : "vantorrick: --gl-debug: the driver gave no debug context; the messages "
                          "it reports without one follow, each once";
}
