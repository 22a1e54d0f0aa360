// One linked GPU program built from two or three GLSL files, and the uniform setters the passes
// use. Building never stops the demo: problems are printed and the program name is kept.
#pragma once

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <string>

struct Shader {
    GLuint id = 0;
};

// An empty geometryPath means no geometry stage.
Shader buildShader(const std::string& vertexPath, const std::string& fragmentPath,
                   const std::string& geometryPath = "");

// A second form of a program: built as buildShader builds, with "#define <define>" at the top of
// every stage (after its #version line), so that the stages' #ifdef blocks choose the form.
Shader buildShaderForm(const std::string& define, const std::string& vertexPath,
                       const std::string& fragmentPath, const std::string& geometryPath = "");

// A program from two GLSL texts held in the code, for small built-in helper programs and test
// stand-ins: built as buildShader builds, without files and without console text. The blocks
// buildShader would print are appended to problems instead, which a good program leaves untouched.
GLuint buildProgramFromSources(const char* vertexSource, const char* fragmentSource,
                               std::string& problems);

void activate(const Shader& shader);

// Each setter looks the location up by name at every call and writes to the current program.
void setUniformInt(const Shader& shader, const std::string& name, int value);
void setUniformFloat(const Shader& shader, const std::string& name, float value);
void setUniformVec3(const Shader& shader, const std::string& name, const glm::vec3& value);
void setUniformMat4(const Shader& shader, const std::string& name, const glm::mat4& value);
