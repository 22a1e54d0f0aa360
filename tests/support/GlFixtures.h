// GL helpers every suite shares: the demo's programs built quietly, reads of the current state,
// one small off-screen target with its read-backs, and one quad model built in code.
#pragma once

#include "Model.h"
#include "Shader.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

// The demo's program of that stem, built from its entry in the program list as start-up builds
// it, with its fixed sampler units set and the current program kept; what the build prints is
// swallowed. A stem not in the list fails the test.
Shader buildQuiet(const std::string& stem);

// A stand-in program from two source texts, built as buildProgramFromSources builds the demo's
// own; a problem in building it fails the test.
Shader buildStandIn(const char* vertexSource, const char* fragmentSource);

// The current value of a glGet name.
GLint stateInt(GLenum name);

// What every pass of the frame leaves for the next: no GL error, depth test and culling on, the
// depth function at GL_LESS, no vertex array bound. Fails the test where one is off.
void expectFrameInvariants();
// A parameter of the texture bound to target on the active unit, or of one of its levels.
GLint textureInt(GLenum target, GLenum name);
GLint textureLevelInt(GLenum target, GLint level, GLenum name);

// The label a frame debugger shows for a GL object (glObjectLabel), empty when it has none.
std::string objectLabel(GLenum identifier, GLuint name);

// How many primitives the GL generated while drawing ran.
GLuint primitivesGenerated(const std::function<void()>& drawing);

// The direction that face (0..5 for +X..-Z) of a cube map shows at face coordinates sc, tc in
// [-1, 1], tc growing down the image, as GL defines the faces.
glm::vec3 cubeFaceDirection(int face, float sc, float tc);

// A framebuffer with colorCount (1 or 2) nearest-filtered color textures of internalFormat and a
// depth buffer, every color attachment drawn to; left bound, with the viewport set to it.
struct SmallTarget {
    GLuint fbo = 0;
    GLuint color[2] = {0, 0};
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};
SmallTarget makeSmallTarget(int width, int height, GLint internalFormat = GL_RGBA8,
                            int colorCount = 1);
// Binds target, sets its viewport and clears color (to clearColor) and depth.
void bindAndClear(const SmallTarget& target, const glm::vec4& clearColor);

// RGB floats of a whole color attachment of target, row 0 at the bottom.
std::vector<glm::vec3> readAttachment(const SmallTarget& target, int attachment);
// RGBA floats of one texel of a color attachment of fbo.
glm::vec4 readTexel(GLuint fbo, int attachment, int x, int y);

// A square of side size centred at centre, spanned by edges u and v; its front face (counter-
// clockwise) looks along cross(u, v), and so do its normals. With materials it carries a white
// diffuse, a black specular and a flat normal map, one texel each. Placed by the identity.
Model quadModel(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float size,
                bool withMaterials = false);
