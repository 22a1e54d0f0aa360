#version 330 core
// Point-light shadow pass, fragment stage: stores the distance from the light along the cube
// face's axis divided by "farPlane", the linear depth that LightingDepthNormalShader compares
// against through its shadow sampler. The face projection's clip w is exactly that distance,
// and the rasteriser already interpolates its reciprocal into gl_FragCoord.w, so the stage needs
// no interpolated inputs: with its depth write it is the costliest part of the shadow pass on a
// software rasteriser, three interpolated values and a square root per fragment otherwise.
// Inputs: "farPlane".
uniform float farPlane;

void main()
{
    gl_FragDepth = 1.0 / (gl_FragCoord.w * farPlane);
}
