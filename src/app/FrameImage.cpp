// Read-back turns GL's bottom-up rows into the top-down order image files and tests expect.
#include "FrameImage.h"

#include <stb_image_write.h>

#include <algorithm>

FrameImage readWindowImage(int width, int height) {
    return readFramebufferImage(0, GL_BACK, width, height);
}

FrameImage readFramebufferImage(GLuint framebuffer, GLenum buffer, int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    // The size is computed in size_t so that width times height times 3 is not done in int.
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<unsigned char> bottomUp(image.rgb.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(buffer);
    // Pack alignment 1 keeps each row exactly width * 3 bytes; at the default of 4, a width of
    // 1278 (3834 bytes) would be padded to 3836 and the rows would drift.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 3;
    // Image row y comes from read row height - 1 - y, since GL reads from the bottom; with 960
    // rows, image row 0 is read row 959.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, image.rgb.data() + y * row);
    return image;
}

bool writePng(const std::string& path, const FrameImage& image) {
    // The stride is width * 3 because the rows are packed with no padding.
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                          image.width * 3) != 0;
}
