// --gl-debug's channel: each message is one line naming its source, type, severity and id, and
// a message that comes again is not printed again; the program's own groups print nothing.
#include "DriverMessages.h"

#include "DebugMarkers.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>

// Newlines in the text become blanks and a trailing one is dropped ("first\nsecond\n" ends "first
// second"); an empty text still keeps the ": " after the id.
TEST(DriverMessages, OneLineNamesSourceTypeSeverityAndId) {
    struct Case {
        GLenum source, type, severity;
        GLuint id;
        std::string text, line;
    };
    const Case cases[] = {
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH, 1282,
         "GL_INVALID_OPERATION in glBindTexture", "gl-debug: api error high 1282: "
                                                  "GL_INVALID_OPERATION in glBindTexture"},
        {GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR,
         GL_DEBUG_SEVERITY_MEDIUM, 7, "first\nsecond\n",
         "gl-debug: shader-compiler undefined-behaviour medium 7: first second"},
        {GL_DEBUG_SOURCE_WINDOW_SYSTEM, GL_DEBUG_TYPE_PERFORMANCE,
         GL_DEBUG_SEVERITY_NOTIFICATION, 0, "",
         "gl-debug: window-system performance notification 0: "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driverMessageLine(c.source, c.type, c.severity, c.id, c.text), c.line);
}

TEST(DriverMessages, EachDistinctMessageIsPrintedOnce) {
    // Needs the test's current context to offer KHR_debug; printDriverMessages installs the
    // channel before any message is made.
    ASSERT_TRUE(GLAD_GL_KHR_debug);
    testing::internal::CaptureStderr();
    printDriverMessages();
    // Each message is made twice, so the second must be held back.
    for (int i = 0; i < 2; ++i) {
        glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 5,
                             GL_DEBUG_SEVERITY_LOW, -1, "inserted");
        glBindTexture(GL_TEXTURE_2D, 0x7fffffff);  // never generated: an invalid operation
        // Pushing and popping a group makes debug messages of their own, which must print nothing,
        // the group's name included.
        beginDebugGroup("shadow");
        endDebugGroup();
    }
    // Output and callback are turned off so later tests print nothing through this channel, and
    // the loop drains the error the bad binds left before the checks below.
    glDisable(GL_DEBUG_OUTPUT);
    glDebugMessageCallback(nullptr, nullptr);
    while (glGetError() != GL_NO_ERROR) {
    }
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::string inserted = "gl-debug: application other low 5: inserted\n";
    EXPECT_NE(printed.find(inserted), std::string::npos) << printed;
    // The first and the last occurrence being at the same place means the line appears exactly
    // once.
    EXPECT_EQ(printed.find(inserted), printed.rfind(inserted)) << printed;
    const std::string::size_type error = printed.find("gl-debug: api error high ");
    EXPECT_NE(error, std::string::npos) << printed;
    // Searching past the first error line finds none, so the second bind's error was not printed
    // again.
    EXPECT_EQ(printed.find("gl-debug: api error", error + 1), std::string::npos) << printed;
    EXPECT_EQ(printed.find("shadow"), std::string::npos) << printed;
}

// --gl-debug says in one line whether the context is a debug one and whether the driver reports.
TEST(DriverMessages, OneLineSaysWhetherTheContextIsADebugOne) {
    const std::string prefix = "vantorrick: --gl-debug: ";
    const std::string debug = debugContextLine(true, true);
    const std::string plain = debugContextLine(false, true);
    const std::string silent = debugContextLine(false, false);
    for (const std::string& line : {debug, plain, silent}) {
        // rfind from position 0 tests only whether the line starts with the prefix.
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_NE(debug.find("a debug context"), std::string::npos);
    EXPECT_NE(plain.find("no debug context"), std::string::npos);
    EXPECT_NE(silent.find("no KHR_debug"), std::string::npos);
    // Without KHR_debug, a debug context gives the same line as a plain one.
    EXPECT_EQ(debugContextLine(true, false), silent);
}
