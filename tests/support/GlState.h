// Reads of the current GL state for test assertions, one value or four at a time.
#pragma once

#include <glad/gl.h>
#include <glm/glm.hpp>

GLint stateInt(GLenum name);
glm::ivec4 stateInt4(GLenum name);  // e.g. GL_VIEWPORT
glm::vec4 stateFloat4(GLenum name);  // e.g. GL_COLOR_CLEAR_VALUE
