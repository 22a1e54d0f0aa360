#version 330 core
// Sky cube: passes the cube's own position on as the cube-map direction and pins the vertex to
// the far end of the depth range (z = w), so that with GL_LEQUAL the sky only fills pixels whose
// depth is still the cleared 1.0. Inputs: attribute 0 (position), "view", "projection".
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
