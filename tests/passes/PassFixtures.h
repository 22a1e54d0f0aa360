// Small scenes for the pass tests: quads built in code with one-texel material maps, and
// read-backs of depth cube faces and colour targets.
#pragma once

#include "Model.h"
#include "Shader.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

// A square of side size centred at centre, spanned by edges u and v; its front face (counter-
// clockwise) looks along cross(u, v). With materials it carries a white diffuse, a black
// specular and a flat normal map, one texel each.
Model quadModel(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float size,
                bool withMaterials);

// Builds stem.vs / stem.fs (and stem.gs when geometry is true) from the runtime folder, silently.
Shader buildQuiet(const std::string& stem, bool geometry = false);
// Builds a program from source texts, for stand-ins of the demo's programs.
Shader buildFromSource(const std::string& vertex, const std::string& fragment);

// All depth texels of one cube face (level 0).
std::vector<float> cubeFaceDepths(GLuint cubemap, int face, int width, int height);

// RGBA float read-back of one texel of a colour attachment of fbo.
glm::vec4 readTexel(GLuint fbo, int attachment, int x, int y);

// A framebuffer with one RGBA32F colour texture of width x height, left bound.
GLuint floatTarget(int width, int height, GLuint* texture = nullptr);
