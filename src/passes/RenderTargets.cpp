// The off-screen targets of a frame, made once at start-up: the layered depth cube map of the
// point-light shadows, the two-attachment HDR target and the two ping-pong targets of the blur.
#include "RenderTargets.h"

#include "DebugMarkers.h"

#include <iostream>
#include <string>

namespace {

// Labels for frame debuggers: the names the targets have here, indexed where there are two.
std::string indexed(const char* name, int i) { return name + ("[" + std::to_string(i) + "]"); }

// The HDR and ping-pong colour textures share one definition.
void defineHdrColorTexture(GLuint texture) {
    // Left bound on GL_TEXTURE_2D for the caller. RGB16F keeps values above 1.0, which 8-bit
    // storage would clip, and every HDR and ping-pong texture gets the same kHdrWidth x kHdrHeight
    // so their texels line up one to one.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, kHdrWidth, kHdrHeight, 0, GL_RGB, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear samples at the border on the edge texels instead of wrapping to the
    // opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Tests whatever framebuffer is bound at the call, so each caller binds its target first. It only
// prints; start-up goes on with an incomplete target.
void reportIfIncomplete() {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << "Framebuffer not complete!" << std::endl;
    }
}

}  // namespace

// The framebuffer name is generated first but only bound after the texture is defined, because
// glFramebufferTexture needs storage for all six faces.
void initDepthCubemap(PointLightTargets& targets) {
    glGenFramebuffers(1, &targets.depthCubemapFbo);
    glGenTextures(1, &targets.depthCubemap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, targets.depthCubemap);
    labelObject(GL_TEXTURE, targets.depthCubemap, "depthMap");
    for (GLenum face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT24,
                     targets.shadowWidth, targets.shadowHeight, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Compare mode makes every linear fetch a filtered 2x2 shadow test in the lit shader.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Under GL_LEQUAL a comparison yields 1.0, lit, when the fragment's reference depth is no
    // greater than the stored occluder depth, and 0.0 otherwise.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // All three coordinates are clamped so filtering near a face edge does not wrap across to the
    // opposite texel row.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

    // A layered attachment: the geometry stage picks the face of each primitive.
    glBindFramebuffer(GL_FRAMEBUFFER, targets.depthCubemapFbo);
    labelObject(GL_FRAMEBUFFER, targets.depthCubemapFbo, "depthCubemapFbo");
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, targets.depthCubemap, 0);
    // With no colour attachment, draw and read buffers are both GL_NONE so that a depth-only
    // framebuffer is complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Restores the default framebuffer so later start-up calls do not attach into this one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void initHdrTarget(PointLightTargets& targets) {
    glGenFramebuffers(1, &targets.hdrFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.hdrFbo);
    labelObject(GL_FRAMEBUFFER, targets.hdrFbo, "hdrFbo");
    glGenTextures(2, targets.colorBuffers);
    // The attachment enums are consecutive: colorBuffers[0] goes on GL_COLOR_ATTACHMENT0,
    // colorBuffers[1] on GL_COLOR_ATTACHMENT1.
    for (GLenum i = 0; i < 2; ++i) {
        defineHdrColorTexture(targets.colorBuffers[i]);
        labelObject(GL_TEXTURE, targets.colorBuffers[i], indexed("colorBuffers", i));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D,
                               targets.colorBuffers[i], 0);
    }

    // The handle lives only in this function; the attachment on hdrFbo is what keeps the
    // renderbuffer in use.
    GLuint depthRenderbuffer = 0;
    glGenRenderbuffers(1, &depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    labelObject(GL_RENDERBUFFER, depthRenderbuffer, "hdr depthRenderbuffer");
    // Same size as the colour textures, so depth covers every pixel they hold; the unsized format
    // lets the driver pick the precision.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, kHdrWidth, kHdrHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              depthRenderbuffer);

    // Without this only attachment 0 receives output; listing both sends fragment outputs 0 and 1
    // to the two colour textures. It is framebuffer state, so setting it once here lasts.
    const GLenum drawBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, drawBuffers);
    reportIfIncomplete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void initPingPongTargets(PointLightTargets& targets) {
    glGenFramebuffers(2, targets.pingpongFbos);
    glGenTextures(2, targets.pingpongColorBuffers);
    // One texture per framebuffer, so a pass can read one while writing the other.
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets.pingpongFbos[i]);
        labelObject(GL_FRAMEBUFFER, targets.pingpongFbos[i], indexed("pingpongFbos", i));
        defineHdrColorTexture(targets.pingpongColorBuffers[i]);
        labelObject(GL_TEXTURE, targets.pingpongColorBuffers[i],
                    indexed("pingpongColorBuffers", i));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               targets.pingpongColorBuffers[i], 0);
        // Checked while each framebuffer is bound; pingpongFbos[1] is still bound when the
        // function returns.
        reportIfIncomplete();
    }
}
