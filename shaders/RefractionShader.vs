#version 330 core
// Glass figure: world-space position and normal for the per-fragment refraction. The normal
// uses mat3(model), which is exact because the figure is placed with a uniform scale (the
// fragment stage renormalises). Inputs: attributes 0 (position) and 1 (normal), "model",
// "view", "projection".
#include "common/figure.vs.glsl"
