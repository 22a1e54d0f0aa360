/*
 * Gives the antialiasing pass an offscreen RGBA8 picture the size of the HDR targets, then draws
 * it through the shader into a destination framebuffer. bindAntialiasInput must come first: it
 * leaves the picture's framebuffer bound for the frame to render into, and antialiasPicture then
 * samples target.picture on the antialias unit over the full-screen quad.
 */
#include "Antialias.h"

#include "Bloom.h"
#include "DebugMarkers.h"
#include "RenderTargets.h"
#include "TextureUnits.h"

void bindAntialiasInput(AntialiasTarget& target) {
    // A zero fbo marks a target not yet created; once filled in, later calls only rebind it.
    if (target.fbo == 0) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.picture);
        glBindTexture(GL_TEXTURE_2D, target.picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kHdrWidth, kHdrHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // Clamping keeps filtered samples at the picture's edges from wrapping to the opposite
        // side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.picture,
                               0);
        labelObject(GL_TEXTURE, target.picture, "antialiasPicture");
        labelObject(GL_FRAMEBUFFER, target.fbo, "antialiasFbo");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
}

void antialiasPicture(const Shader& shader, const AntialiasTarget& target, GLuint destination) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    // Cleared as the composite clears its target: the quad is drawn with the depth test on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    activate(shader);
    glActiveTexture(textureUnit(kAntialiasUnit));
    glBindTexture(GL_TEXTURE_2D, target.picture);
    renderQuad();
}
