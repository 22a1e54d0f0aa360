// Builds GPU programs from GLSL files. Every problem is printed and building carries on, so a
// broken stage still yields a program name (which then fails to link and draws nothing).
#include "Shader.h"

#include "GlslSplice.h"
#include "RegularFile.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>

namespace {

GLenum stageType(const std::string& stageLabel) {
    if (stageLabel == "Vertex") return GL_VERTEX_SHADER;
    if (stageLabel == "Fragment") return GL_FRAGMENT_SHADER;
    return GL_GEOMETRY_SHADER;
}

std::string messageLabel(const std::string& stageLabel) {
    if (stageLabel == "Vertex") return "VERTEX";
    if (stageLabel == "Fragment") return "FRAGMENT";
    return "GEOMETRY";
}

std::string readSource(const std::string& path) {
    std::string source;
    std::ifstream file;
    file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        // A directory would read as empty and a named pipe would wait for a writer for ever.
        if (!isRegularFile(path)) throw std::ios_base::failure("not a regular file");
        file.open(path);
        std::stringstream text;
        text << file.rdbuf();
        file.close();
        source = text.str();
    } catch (const std::ios_base::failure&) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ" << std::endl;
    }
    return source;
}

// messageLabel is "VERTEX", "FRAGMENT", "GEOMETRY" or "PROGRAM"; a failed compile or link is
// reported to report. A compile log names the source files and lines of a runtime copy's #line
// table when source, the stage's text, has one; the file compiled, path, and its lines when the
// copy was edited since it was made.
void checkBuildStatus(GLuint object, const std::string& messageLabel, std::ostream& report,
                      const std::string& source = "", const std::string& path = "") {
    GLint status = 0;
    GLchar infoLog[1024] = {};
    const char* closingRule = "\n -- --------------------------------------------------- -- ";
    if (messageLabel == "PROGRAM") {
        glGetProgramiv(object, GL_LINK_STATUS, &status);
        if (status == 0) {
            glGetProgramInfoLog(object, 1024, nullptr, infoLog);
            report << "ERROR::PROGRAM_LINKING_ERROR of type: " << messageLabel << "\n"
                   << infoLog << closingRule << std::endl;
        }
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &status);
        if (status == 0) {
            glGetShaderInfoLog(object, 1024, nullptr, infoLog);
            report << "ERROR::SHADER_COMPILATION_ERROR of type: " << messageLabel << "\n"
                   << sourceMappedLog(infoLog, source, path) << closingRule << std::endl;
        }
    }
}

// Compiles source (read from path, when it came from a file) as the stage stageLabel names,
// reports a failure to report and attaches the stage to program, also after a failed compile.
GLuint compileSource(GLuint program, const std::string& source, const std::string& stageLabel,
                     std::ostream& report, const std::string& path = "") {
    const char* text = source.c_str();
    const GLuint stage = glCreateShader(stageType(stageLabel));
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    checkBuildStatus(stage, messageLabel(stageLabel), report, source, path);
    glAttachShader(program, stage);
    return stage;
}

// Links program and reports a failure; the stages are flagged for deletion, not detached, so the
// driver frees them with the program.
void linkProgram(GLuint program, std::initializer_list<GLuint> stages, std::ostream& report) {
    glLinkProgram(program);
    checkBuildStatus(program, "PROGRAM", report);
    for (const GLuint stage : stages)
        if (stage != 0) glDeleteShader(stage);
}

// The source with "#define <define>" right after its #version line, which must stay ahead of
// everything but comments; a #line puts the lines after it back at their numbers in the file.
std::string withDefine(const std::string& source, const std::string& define) {
    if (define.empty()) return source;
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart < source.size() && source.compare(lineStart, 8, "#version") != 0) {
        const std::size_t lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string::npos) return "#define " + define + "\n#line 1\n" + source;
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    const std::size_t lineEnd = source.find('\n', lineStart);
    const std::size_t rest = lineEnd == std::string::npos ? source.size() : lineEnd + 1;
    const char* breakAfterVersion = lineEnd == std::string::npos ? "\n" : "";
    return source.substr(0, rest) + breakAfterVersion + "#define " + define + "\n#line " +
           std::to_string(lineNumber + 1) + "\n" + source.substr(rest);
}

// stageLabel is "Vertex", "Fragment" or "Geometry"; the stage is attached to shader.id.
GLuint compileStage(const Shader& shader, const std::string& path, const std::string& stageLabel,
                    const std::string& define = "") {
    return compileSource(shader.id, withDefine(readSource(path), define), stageLabel, std::cout,
                         path);
}

}  // namespace

Shader buildShader(const std::string& vertexPath, const std::string& fragmentPath,
                   const std::string& geometryPath) {
    Shader shader;
    shader.id = glCreateProgram();
    const GLuint vertex = compileStage(shader, vertexPath, "Vertex");
    const GLuint fragment = compileStage(shader, fragmentPath, "Fragment");
    GLuint geometry = 0;
    if (!geometryPath.empty()) geometry = compileStage(shader, geometryPath, "Geometry");
    linkProgram(shader.id, {vertex, fragment, geometry}, std::cout);
    return shader;
}

Shader buildShaderForm(const std::string& define, const std::string& vertexPath,
                       const std::string& fragmentPath, const std::string& geometryPath) {
    Shader shader;
    shader.id = glCreateProgram();
    const GLuint vertex = compileStage(shader, vertexPath, "Vertex", define);
    const GLuint fragment = compileStage(shader, fragmentPath, "Fragment", define);
    GLuint geometry = 0;
    if (!geometryPath.empty()) geometry = compileStage(shader, geometryPath, "Geometry", define);
    linkProgram(shader.id, {vertex, fragment, geometry}, std::cout);
    return shader;
}

GLuint buildProgramFromSources(const char* vertexSource, const char* fragmentSource,
                               std::string& problems) {
    std::ostringstream report;
    const GLuint program = glCreateProgram();
    const GLuint vertex = compileSource(program, vertexSource, "Vertex", report);
    const GLuint fragment = compileSource(program, fragmentSource, "Fragment", report);
    linkProgram(program, {vertex, fragment}, report);
    problems += report.str();
    return program;
}

void activate(const Shader& shader) { glUseProgram(shader.id); }

void setUniformInt(const Shader& shader, const std::string& name, int value) {
    glUniform1i(glGetUniformLocation(shader.id, name.c_str()), value);
}

void setUniformFloat(const Shader& shader, const std::string& name, float value) {
    glUniform1f(glGetUniformLocation(shader.id, name.c_str()), value);
}

void setUniformVec3(const Shader& shader, const std::string& name, const glm::vec3& value) {
    glUniform3f(glGetUniformLocation(shader.id, name.c_str()), value.x, value.y, value.z);
}

void setUniformMat4(const Shader& shader, const std::string& name, const glm::mat4& value) {
    glUniformMatrix4fv(glGetUniformLocation(shader.id, name.c_str()), 1, GL_FALSE,
                       glm::value_ptr(value));
}
