// Small fixtures of the sky, probe and figure tests: a sky cube map whose every texel encodes its
// own direction, square and cube Models made in code, and cube-face read-backs. Targets come from
// GlFixtures.h.
#pragma once

#include "GlFixtures.h"
#include "Model.h"
#include "Shader.h"
#include "Skybox.h"

#include <glad/gl.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <vector>

// The colour the direction fixture stores for direction d: (normalize(d) + 1) / 2.
glm::vec3 directionColor(const glm::vec3& d);
// The sRGB standard's decode of an encoded colour: the linear light a sky texel stands for.
glm::vec3 srgbDecoded(const glm::vec3& encoded);
// What a probe face stores for linear light: the capture's 8-bit encoding, sqrt(x / (x + 0.5)).
glm::vec3 probeEncoded(const glm::vec3& light);
// The cube-map direction of face i (0..5 for +X..-Z) at texture coordinates (s, t) in [0, 1].
glm::vec3 faceDirection(int face, float s, float t);
// The sky cube drawn with a 16-texel direction cube map as its sky.
Skybox makeDirectionSky();

// RGB floats of one face of a cube map texture read through a framebuffer, row 0 at t = 0.
std::vector<glm::vec3> readCubeFace(GLuint cubemap, int face, int size);

// The room stand-in and the sky of the sky and capture tests: the light-cube program as a flat
// stand-in for the lit one (it takes the same matrices and "lightColor"), the real sky program,
// and the direction sky.
class SkyAndFlatScene : public ::testing::Test {
protected:
    void SetUp() override;

    Shader flatShader;
    Shader skyShader;
    Skybox skybox;
};

// A square of the given half edge in the z = 0 plane, facing +Z, with normals +Z, placed by
// placement; materials as quadModel gives them.
Model makeSquareModel(float halfEdge, const glm::mat4& placement, bool withMaterials = false);
// A unit cube (corners at +-0.5) with outward normals and counter-clockwise outer faces.
Model makeCubeModel(const glm::mat4& placement);
