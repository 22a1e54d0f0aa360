/*
 * Thin wrappers over glGetIntegerv and glGetFloatv for test checks. The outputs are zero-filled
 * first, so a query that writes nothing reads as zeros.
 */
#include "GlState.h"

GLint stateInt(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

glm::ivec4 stateInt4(GLenum name) {
    GLint values[4] = {};
    glGetIntegerv(name, values);
    return glm::ivec4(values[0], values[1], values[2], values[3]);
}

glm::vec4 stateFloat4(GLenum name) {
    GLfloat values[4] = {};
    glGetFloatv(name, values);
    return glm::vec4(values[0], values[1], values[2], values[3]);
}
