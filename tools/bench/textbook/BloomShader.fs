#version 330 core
// Textbook comparison set: scene plus blurred bright parts, Reinhard tone mapping after
// "exposure", then a 2.2 gamma.
in vec2 texCoords;

out vec4 FragColor;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float exposure;

void main()
{
    vec3 colour = texture(scene, texCoords).rgb;
    if (bloom == 1) colour += texture(bloomBlur, texCoords).rgb;
    colour *= exposure;
    colour = colour / (colour + vec3(1.0));
    FragColor = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
