#version 330 core
// Anti-aliasing, vertex stage: the full-screen quad. The fragment stage finds its texel from
// gl_FragCoord, so nothing but the corner is passed on.
// Inputs: attributes 0 (position) and 1 (texture coordinates, unused).
#include "common/fullScreenQuad.vs.glsl"

void main()
{
    gl_Position = quadCorner();
}
