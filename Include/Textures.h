// Image files to GL textures: 2-D material textures with mipmaps, and the six-face sky cube map.
// Both always return a texture name, also when an image cannot be read.
#pragma once

#include <glad/gl.h>

#include <string>
#include <vector>

// Opens directory + "/" + path; reports failures by the path as the material gave it.
GLuint loadTexture2D(const std::string& path, const std::string& directory);

// Linear filtering without mipmaps, clamped to the edge on all three axes: how the sky and the
// environment probe are sampled. Applies to the cube map bound on the active unit.
void setCubemapSampling();

// Faces in the order +X, -X, +Y, -Y, +Z, -Z; created on unit 1, which stays active.
GLuint loadCubemapFaces(const std::vector<std::string>& facePaths);

// Why the driver cannot filter anisotropically (neither GL_EXT_texture_filter_anisotropic nor
// GL_ARB_texture_filter_anisotropic), or null where it can. Needs a current context.
const char* anisotropyUnavailableReason();
// Up to `degree` samples along the footprint's long axis (1 is plain trilinear filtering, GL's
// default) for a 2-D texture; degrees above the driver's largest are held to it.
void setTextureAnisotropy(GLuint texture, float degree);
