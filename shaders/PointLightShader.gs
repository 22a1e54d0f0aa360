#version 330 core
// Point-light shadow pass, geometry stage: layered rendering sends each triangle to the cube
// faces in one draw (gl_Layer i, projected through "shadowMatrices[i]"), instead of drawing the
// scene six times.
// Cost: it skips the faces a triangle cannot land on, so the rasteriser never clips triangles
// that miss a face. The test runs on light-relative world positions: a 90-degree face sees what
// lies on the inner side of the four planes through the light where the face's axis component
// equals a minor one, nearer than "farPlane"; that costs a few dot products per face instead of
// a projection of all three vertices.
// Plainer: tools/bench/textbook/PointLightShader.gs (every triangle to all six faces).
// Inputs: world positions from the vertex stage, "shadowMatrices[0..5]", "lightPos", "farPlane".
layout (triangles) in;
layout (triangle_strip, max_vertices = 18) out;

uniform mat4 shadowMatrices[6];
uniform vec3 lightPos;
uniform float farPlane;

const int kFaceCount = 6;
// Per face in cube-map order: the viewing axis and the two axes across it.
const vec3 kFaceAxes[kFaceCount] = vec3[](
    vec3(1.0, 0.0, 0.0), vec3(-1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0),
    vec3(0.0, -1.0, 0.0), vec3(0.0, 0.0, 1.0), vec3(0.0, 0.0, -1.0));
const vec3 kFaceAcrossU[kFaceCount] = vec3[](
    vec3(0.0, 1.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(1.0, 0.0, 0.0),
    vec3(1.0, 0.0, 0.0), vec3(1.0, 0.0, 0.0), vec3(1.0, 0.0, 0.0));
const vec3 kFaceAcrossV[kFaceCount] = vec3[](
    vec3(0.0, 0.0, 1.0), vec3(0.0, 0.0, 1.0), vec3(0.0, 0.0, 1.0),
    vec3(0.0, 0.0, 1.0), vec3(0.0, 1.0, 0.0), vec3(0.0, 1.0, 0.0));

void main()
{
    mat3 fromLight = mat3(gl_in[0].gl_Position.xyz - lightPos,
                          gl_in[1].gl_Position.xyz - lightPos,
                          gl_in[2].gl_Position.xyz - lightPos);
    for (int face = 0; face < kFaceCount; ++face) {
        // Each vector holds one value per vertex.
        vec3 along = kFaceAxes[face] * fromLight;
        vec3 u = kFaceAcrossU[face] * fromLight;
        vec3 v = kFaceAcrossV[face] * fromLight;
        if (all(lessThan(along, u)) || all(lessThan(along, -u)) ||
            all(lessThan(along, v)) || all(lessThan(along, -v)) ||
            all(greaterThan(along, vec3(farPlane)))) continue;

        // NOTE: outputs are undefined after EmitVertex, so gl_Layer is written for every vertex.
        for (int i = 0; i < 3; ++i) {
            gl_Layer = face;
            gl_Position = shadowMatrices[face] * gl_in[i].gl_Position;
            EmitVertex();
        }
        EndPrimitive();
    }
}
