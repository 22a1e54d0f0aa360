#version 330 core
// Lit scene, vertex stage: world position, geometric normal and tangent frame for the fragment
// stage's per-pixel lighting and normal mapping. Normals go through the inverse transpose of the
// model matrix so that non-uniform scales keep them perpendicular to the surface.
// Cost: the bitangent is reduced to the frame's handedness, one interpolated value instead of
// three, since the fragment stage rebuilds it from normal and tangent.
// Plainer: tools/bench/textbook/LightingDepthNormalShader.vs (the whole frame as a matrix).
// Inputs: attributes 0 to 4 (position, normal, texture coordinates, tangent, bitangent),
// "model", "view", "projection".
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
layout (location = 3) in vec3 aTangent;
layout (location = 4) in vec3 aBitangent;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out VertexOut {
    vec3 worldPos;
    vec3 normal;
    vec2 texCoords;
    vec3 tangent;
    float handedness;
} vs_out;

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    mat3 linear = mat3(model);
    mat3 normalMatrix = transpose(inverse(linear));

    vs_out.worldPos = world.xyz;
    vs_out.normal = normalMatrix * aNormal;
    vs_out.texCoords = aTexCoords;
    vs_out.tangent = linear * aTangent;
    vs_out.handedness = dot(cross(aNormal, aTangent), aBitangent) < 0.0 ? -1.0 : 1.0;
    gl_Position = projection * view * world;
}
