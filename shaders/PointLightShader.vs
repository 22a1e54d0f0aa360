#version 330 core
// Point-light shadow pass, vertex stage. Omnidirectional shadow mapping: the scene's distances
// from the light are drawn into the six faces of a depth cube map, one 90-degree view per
// direction, which the lit pass then asks whether a point is the nearest thing the light sees.
// This stage only takes each vertex to world space; the geometry stage projects it into the
// cube faces.
// Plainer: none; tools/bench/textbook/PointLightShader.vs is the same.
// Inputs: attribute 0 (position), "model".
layout (location = 0) in vec3 aPos;

uniform mat4 model;

void main()
{
    gl_Position = model * vec4(aPos, 1.0);
}
