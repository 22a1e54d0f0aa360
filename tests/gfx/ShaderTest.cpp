// The program loader's console reports, compared byte for byte with the driver's own info logs,
// and the stages it attaches.
#include "Fixtures.h"
#include "Shader.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Closes every report block, with a newline on each side of the dashes.
const char* kRule = "\n -- --------------------------------------------------- -- \n";

// Declares the model matrix uniform so the setter test has a mat4 to write.
const char* kVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
uniform mat4 model;
void main() { gl_Position = model * vec4(aPos, 1.0); }
)";

const char* kFragment = R"(#version 330 core
out vec4 FragColor;
uniform float level;
void main() { FragColor = vec4(level); }
)";

// Sizes the vector from the attached count and skips the query when it is zero, so an empty buffer
// is never handed to GL.
std::vector<GLuint> attachedStages(const Shader& shader) {
    GLint count = 0;
    glGetProgramiv(shader.id, GL_ATTACHED_SHADERS, &count);
    std::vector<GLuint> stages(static_cast<size_t>(count));
    if (count > 0) glGetAttachedShaders(shader.id, count, nullptr, stages.data());
    return stages;
}

GLenum stageType(GLuint stage) {
    GLint type = 0;
    glGetShaderiv(stage, GL_SHADER_TYPE, &type);
    return static_cast<GLenum>(type);
}

// Returns 0 when no stage of that type is attached; 0 is never a shader name, so callers can
// assert against it.
GLuint attachedStageOfType(const Shader& shader, GLenum type) {
    for (GLuint stage : attachedStages(shader))
        if (stageType(stage) == type) return stage;
    return 0;
}

std::string shaderLog(GLuint stage) {
    // Zero-filled, so a stage with no log yields an empty string. Logs longer than 1023 characters
    // come back cut off.
    GLchar log[1024] = {};
    glGetShaderInfoLog(stage, 1024, nullptr, log);
    return log;
}

std::string programLog(const Shader& shader) {
    GLchar log[1024] = {};
    glGetProgramInfoLog(shader.id, 1024, nullptr, log);
    return log;
}

// The expected compile report: a header naming the stage label, the driver's log unchanged, then
// the rule.
std::string compileBlock(const std::string& label, const std::string& log) {
    return "ERROR::SHADER_COMPILATION_ERROR of type: " + label + "\n" + log + kRule;
}

std::string linkBlock(const std::string& log) {
    return "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n" + log + kRule;
}

GLint linkStatus(const Shader& shader) {
    GLint status = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &status);
    return status;
}

}  // namespace

TEST(ShaderLoader, GoodProgramPrintsNothingAndLinksTwoStages) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    writeFile("a.fs", kFragment);
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildShader("a.vs", "a.fs"); });
    EXPECT_EQ(out, "");
    EXPECT_NE(shader.id, 0u);
    EXPECT_EQ(linkStatus(shader), GL_TRUE);
    EXPECT_EQ(attachedStages(shader).size(), 2u);
    GLint current = -1;
    // Reads back the program binding to prove that building leaves whatever program was current
    // untouched.
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_NE(static_cast<GLuint>(current), shader.id)
        << "building must not make the program current";
}

TEST(ShaderLoader, GeometryPathAddsThirdStage) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    writeFile("a.fs", kFragment);
    writeFile("a.gs", kPassThroughGeometry);
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildShader("a.vs", "a.fs", "a.gs"); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(linkStatus(shader), GL_TRUE);
    EXPECT_EQ(attachedStages(shader).size(), 3u);
    EXPECT_NE(attachedStageOfType(shader, GL_GEOMETRY_SHADER), 0u);
}

TEST(ShaderLoader, StagesAreFlaggedForDeletionAfterBuilding) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    writeFile("a.fs", kFragment);
    const Shader shader = buildShader("a.vs", "a.fs");
    for (GLuint stage : attachedStages(shader)) {
        GLint flagged = GL_FALSE;
        // Stages that are still attached stay alive but report a pending delete, so they go away
        // with the program.
        glGetShaderiv(stage, GL_DELETE_STATUS, &flagged);
        EXPECT_EQ(flagged, GL_TRUE);
    }
}

TEST(ShaderLoader, MissingVertexFileReportsReadThenCompileThenLink) {
    ScratchDir dir;
    writeFile("a.fs", kFragment);
    Shader shader;
    // A missing vertex file is reported, then compiled as whatever source was read, so three
    // blocks appear in this order.
    const std::string out = captureStdout([&] { shader = buildShader("missing.vs", "a.fs"); });
    ASSERT_NE(shader.id, 0u);
    const GLuint vertex = attachedStageOfType(shader, GL_VERTEX_SHADER);
    ASSERT_NE(vertex, 0u) << "a failed stage is attached anyway";
    EXPECT_EQ(out, "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n" +
                       compileBlock("VERTEX", shaderLog(vertex)) + linkBlock(programLog(shader)));
    EXPECT_EQ(linkStatus(shader), GL_FALSE);
}

TEST(ShaderLoader, ZeroByteFileIsReadAndRejectedByTheCompilerOnly) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    // An empty file reads without error, so only the compiler and then the linker report.
    writeFile("empty.fs", "");
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildShader("a.vs", "empty.fs"); });
    const GLuint fragment = attachedStageOfType(shader, GL_FRAGMENT_SHADER);
    ASSERT_NE(fragment, 0u);
    EXPECT_EQ(out, compileBlock("FRAGMENT", shaderLog(fragment)) + linkBlock(programLog(shader)));
}

TEST(ShaderLoader, CompileErrorNamesTheStage) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    writeFile("a.fs", kFragment);
    writeFile("bad.gs", "#version 330 core\nthis is not glsl;\n");
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildShader("a.vs", "a.fs", "bad.gs"); });
    const GLuint geometry = attachedStageOfType(shader, GL_GEOMETRY_SHADER);
    ASSERT_NE(geometry, 0u);
    EXPECT_FALSE(shaderLog(geometry).empty());
    EXPECT_EQ(out, compileBlock("GEOMETRY", shaderLog(geometry)) + linkBlock(programLog(shader)));
}

// Both stages compile, so the output holds no compile block, only the link report.
TEST(ShaderLoader, LinkErrorPrintsOnlyTheProgramBlock) {
    ScratchDir dir;
    // Each stage compiles alone, but a program needs a main() in every stage.
    writeFile("a.vs", kVertex);
    writeFile("b.fs",
              "#version 330 core\nout vec4 FragColor;\nvoid helper() { FragColor = vec4(1.0); }\n");
    Shader shader;
    const std::string out = captureStdout([&] { shader = buildShader("a.vs", "b.fs"); });
    EXPECT_EQ(linkStatus(shader), GL_FALSE);
    EXPECT_EQ(out, linkBlock(programLog(shader)));
}

TEST(ShaderLoader, SettersWriteTheCurrentProgramByName) {
    ScratchDir dir;
    writeFile("a.vs", kVertex);
    writeFile("a.fs", kFragment);
    const Shader shader = buildShader("a.vs", "a.fs");
    // The setters write to the current program by uniform name, so the program is made current
    // first.
    activate(shader);
    setUniformFloat(shader, "level", 0.25f);
    glm::mat4 m(1.0f);
    m[3] = glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
    setUniformMat4(shader, "model", m);
    setUniformFloat(shader, "notDeclared", 5.0f);  // location -1: silently nothing

    GLfloat level = 0.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "level"), &level);
    EXPECT_FLOAT_EQ(level, 0.25f);
    GLfloat model[16] = {};
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "model"), model);
    // glm is column-major, so the translation column m[3] sits at elements 12 to 14 of the
    // read-back array.
    EXPECT_FLOAT_EQ(model[12], 1.0f);
    EXPECT_FLOAT_EQ(model[13], 2.0f);
    EXPECT_FLOAT_EQ(model[14], 3.0f);
    // Writing to location -1 must raise no GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
