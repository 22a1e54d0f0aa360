#version 330 core
// Floor shader set for the benchmark: the sky cube at the far end of the depth range.
layout (location = 0) in vec3 aPos;
uniform mat4 view;
uniform mat4 projection;
void main() { gl_Position = (projection * view * vec4(aPos, 1.0)).xyww; }
