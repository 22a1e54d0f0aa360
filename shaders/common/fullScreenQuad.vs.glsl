// The full-screen quad's inputs, as renderQuad draws it: attribute 0 a corner already in clip
// space, attribute 1 its texture coordinates.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

vec4 quadCorner()
{
    return vec4(aPos, 1.0);
}
