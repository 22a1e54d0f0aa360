// Frames read back from the GPU, and written out as PNG files.
#pragma once

#include <glad/gl.h>

#include <string>
#include <vector>

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first, three bytes per pixel
};

// The lower-left width x height pixels of the window's back buffer, top row first; leaves the
// window's framebuffer bound for reading.
FrameImage readWindowImage(int width, int height);
// The same from a buffer of a framebuffer (GL_COLOR_ATTACHMENT0 of an off-screen one), which is
// left bound for reading.
FrameImage readFramebufferImage(GLuint framebuffer, GLenum buffer, int width, int height);
bool writePng(const std::string& path, const FrameImage& image);
