// The names frame debuggers show: a label reads back as given, and a group opens and closes one
// level of the debug stack.
#include "DebugMarkers.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string objectLabel(GLenum identifier, GLuint name) {
    char label[256] = {};
    GLsizei length = 0;
    glGetObjectLabel(identifier, name, sizeof label, &length, label);
    return std::string(label, static_cast<std::size_t>(length));
}

}  // namespace

TEST(DebugMarkers, GroupsNestAndLabelsReadBack) {
    ASSERT_TRUE(GLAD_GL_KHR_debug) << "Mesa's 3.3 core context offers KHR_debug";
    GLint depth = 0;
    beginDebugGroup("outer");
    beginDebugGroup("inner");
    glGetIntegerv(GL_DEBUG_GROUP_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 3);
    endDebugGroup();
    endDebugGroup();
    glGetIntegerv(GL_DEBUG_GROUP_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    labelObject(GL_TEXTURE, texture, "colorBuffers[1]");
    labelObject(GL_TEXTURE, 0, "nothing");  // the default texture is never labelled
    EXPECT_EQ(objectLabel(GL_TEXTURE, texture), "colorBuffers[1]");
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
