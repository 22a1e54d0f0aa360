#version 330 core
// Sky cube, vertex stage: the sky is a cube around the eye whose inside shows the sky images, so
// the cube's own position is the direction to look up. The vertex is pinned to the far end of
// the depth range (z = w), so that with GL_LEQUAL the sky only fills pixels whose depth is still
// the cleared 1.0.
// Cost: drawn after the room, the sky is shaded only where the room left the window empty.
// Plainer: none; tools/bench/textbook/SkyboxShader.vs is the same.
// Inputs: attribute 0 (position), "view", "projection".
layout (location = 0) in vec3 aPos;

out vec3 skyDirection;

uniform mat4 view;
uniform mat4 projection;

void main()
{
    skyDirection = aPos;
    vec4 clipPos = projection * view * vec4(aPos, 1.0);
    gl_Position = clipPos.xyww;
}
