// The names frame debuggers show: a label reads back as given, and a group opens and closes one
// level of the debug stack.
#include "DebugMarkers.h"
#include "GlFixtures.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>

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
