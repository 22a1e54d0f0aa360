#version 330 core
// Textbook comparison set: world position, texture coordinates and the tangent frame, with the
// normal matrix from the inverse transpose of the model matrix.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
layout (location = 3) in vec3 aTangent;
layout (location = 4) in vec3 aBitangent;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 worldPos;
out vec2 uv;
out mat3 tangentFrame;

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    worldPos = world.xyz;
    uv = aTexCoords;
    tangentFrame = mat3(normalMatrix * aTangent, normalMatrix * aBitangent,
                        normalMatrix * aNormal);
    gl_Position = projection * view * world;
}
