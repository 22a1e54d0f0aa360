#version 330 core
// Glass figure, vertex stage: world-space position and normal, from which the fragment stage
// refracts the view ray at every pixel.
// Cost: the normal uses mat3(model) instead of the inverse transpose, which is exact because the
// figure is placed with a uniform scale (the fragment stage renormalises).
// Plainer: tools/bench/textbook/RefractionShader.vs (the general inverse transpose).
// Inputs: attributes 0 (position) and 1 (normal), "model", "view", "projection".
#include "common/figure.vs.glsl"
