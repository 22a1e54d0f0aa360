#version 330 core
// Point-light shadow pass, fragment stage: stores how far each surface is from the light, as the
// distance along the cube face's axis divided by "farPlane", the linear depth that
// LightingDepthNormalShader compares against through its shadow sampler.
// Cost: the face projection's clip w is exactly that distance, and the rasteriser already
// interpolates its reciprocal into gl_FragCoord.w, so the stage needs no interpolated inputs:
// with its depth write it is the costliest part of the shadow pass on a software rasteriser,
// three interpolated values and a square root per fragment otherwise.
// Plainer: tools/bench/textbook/PointLightShader.fs (the radial distance from an interpolated
// world position).
// Inputs: "farPlane".
uniform float farPlane;

void main()
{
    gl_FragDepth = 1.0 / (gl_FragCoord.w * farPlane);
}
