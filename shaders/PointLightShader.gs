#version 330 core
// Point-light shadow pass, geometry stage: sends each triangle to every cube face (gl_Layer i
// through "shadowMatrices[i]") in one draw, and skips the faces whose frustum it misses entirely,
// so the rasteriser never clips triangles that cannot land there.
// Inputs: world positions from the vertex stage, "shadowMatrices[0..5]".
layout (triangles) in;
layout (triangle_strip, max_vertices = 18) out;

uniform mat4 shadowMatrices[6];

out vec3 worldPos;

const int kFaceCount = 6;

// True when all three clip-space vertices lie beyond one and the same frustum plane.
bool missesFrustum(vec4 a, vec4 b, vec4 c)
{
    vec3 x = vec3(a.x, b.x, c.x);
    vec3 y = vec3(a.y, b.y, c.y);
    vec3 z = vec3(a.z, b.z, c.z);
    vec3 w = vec3(a.w, b.w, c.w);
    return all(lessThan(x, -w)) || all(greaterThan(x, w)) ||
           all(lessThan(y, -w)) || all(greaterThan(y, w)) ||
           all(lessThan(z, -w)) || all(greaterThan(z, w));
}

void main()
{
    for (int face = 0; face < kFaceCount; ++face) {
        vec4 clip0 = shadowMatrices[face] * gl_in[0].gl_Position;
        vec4 clip1 = shadowMatrices[face] * gl_in[1].gl_Position;
        vec4 clip2 = shadowMatrices[face] * gl_in[2].gl_Position;
        if (missesFrustum(clip0, clip1, clip2)) continue;

        // NOTE: outputs are undefined after EmitVertex, so gl_Layer is written for every vertex.
        gl_Layer = face;
        worldPos = gl_in[0].gl_Position.xyz;
        gl_Position = clip0;
        EmitVertex();
        gl_Layer = face;
        worldPos = gl_in[1].gl_Position.xyz;
        gl_Position = clip1;
        EmitVertex();
        gl_Layer = face;
        worldPos = gl_in[2].gl_Position.xyz;
        gl_Position = clip2;
        EmitVertex();
        EndPrimitive();
    }
}
