// Depth read-backs for the pass tests; their quads, color targets, stand-in programs and the
// demo's programs come from GlFixtures.h.
#pragma once

#include "GlFixtures.h"
#include "Shader.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

// All depth texels of one cube face (level 0).
std::vector<float> cubeFaceDepths(GLuint cubemap, int face, int width, int height);
