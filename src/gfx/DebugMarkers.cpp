// The frame's groups and the objects' labels. Checked on every call rather than once: a context
// made without KHR_debug (an older driver, a test's own window) gets nothing, and glad leaves
// the flag current for whatever context it loaded last.
#include "DebugMarkers.h"

void beginDebugGroup(const char* name) {
    if (GLAD_GL_KHR_debug) glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, -1, name);
}

void endDebugGroup() {
    if (GLAD_GL_KHR_debug) glPopDebugGroup();
}

void labelObject(GLenum identifier, GLuint name, const std::string& label) {
    if (GLAD_GL_KHR_debug && name != 0)
        glObjectLabel(identifier, name, static_cast<GLsizei>(label.size()), label.c_str());
}
