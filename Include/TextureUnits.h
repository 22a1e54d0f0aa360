// Which texture unit holds what, for every pass. Cube maps keep units 0 to 2 for the whole run;
// a mesh binds its material images from unit 3 on, one unit each; the blur and the composite
// read their images on 10 and 11, past the materials; the views of the frame's targets read theirs
// on 12 and 13, where nothing else binds, and the anti-aliasing pass its picture on 14. Unit 15 is
// free (every stage of a 3.3 context has at least 16).
#pragma once

#include <glad/gl.h>

constexpr GLint kShadowCubeUnit = 0;     // "depthMap": the point light's depth cube map
constexpr GLint kSkyUnit = 1;            // "skybox": the sky cube map
constexpr GLint kProbeUnit = 2;          // "cubemap": the live environment probe
constexpr GLint kFirstMaterialUnit = 3;  // a mesh's material images, one unit each from here
constexpr GLint kImageUnit = 10;         // "image", the blur input; "scene", the composite's
constexpr GLint kBloomUnit = 11;         // "bloomBlur": the blurred bright parts
constexpr GLint kViewImageUnit = 12;     // "image" of the views' program: a 2-D target
constexpr GLint kViewCubeUnit = 13;      // "faces" of the views' program: a cube unfolded
constexpr GLint kAntialiasUnit = 14;     // "picture": the tone-mapped frame to anti-alias

// The glActiveTexture name of a unit.
constexpr GLenum textureUnit(GLint unit) { return GL_TEXTURE0 + static_cast<GLenum>(unit); }
