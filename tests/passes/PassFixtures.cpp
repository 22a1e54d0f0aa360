// Depth read-backs for the pass tests.
#include "PassFixtures.h"

// The cube map is bound to whichever unit is active and stays bound afterwards. Rows of floats are
// always a multiple of 4 bytes, so an alignment of 4 adds no padding. The result is row-major,
// width × height, for face index 0 to 5 counted from +X.
std::vector<float> cubeFaceDepths(GLuint cubemap, int face, int width, int height) {
    std::vector<float> depths(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemap);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_DEPTH_COMPONENT,
                  GL_FLOAT, depths.data());
    return depths;
}
