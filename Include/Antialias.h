// Fast approximate anti-aliasing (FXAA) of the finished picture. While it is on, the composite
// draws the tone-mapped frame into an 8-bit target of its own instead of the window, and this pass
// smooths that picture's edges into the window. The target is made on first use, so a run that
// never turns it on does not hold it.
#pragma once

#include "Shader.h"

#include <glad/gl.h>

struct AntialiasTarget {
    GLuint fbo = 0;
    GLuint picture = 0;  // 1280 x 960 GL_RGBA8, filtered linearly: the pass reads between texels
};

// Binds the target for the composite to draw into, making it on the first call.
void bindAntialiasInput(AntialiasTarget& target);
// Clears `destination` (the frame's: the window, 0) and draws the smoothed picture into it at the
// viewport in effect; leaves it bound.
void antialiasPicture(const Shader& shader, const AntialiasTarget& target, GLuint destination);
