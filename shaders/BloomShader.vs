#version 330 core
// Bloom composite, vertex stage: the full-screen quad as given. Inputs: attributes 0 (position)
// and 1 (texture coordinates).
#include "common/fullScreenQuad.vs.glsl"
