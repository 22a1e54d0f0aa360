#version 330 core
// Textbook comparison set: no anti-aliasing, the picture copied as it is.
in vec2 texCoords;
out vec4 FragColor;
uniform sampler2D picture;
void main() { FragColor = vec4(texture(picture, texCoords).rgb, 1.0); }
