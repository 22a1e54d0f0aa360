// Small scenes for the pass tests: quads with one-texel materials, and GPU read-backs.
#include "PassFixtures.h"

#include "Fixtures.h"

namespace {

GLuint oneTexel(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char texel[4] = {r, g, b, 255};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

Texture material(GLuint id, const char* type) {
    Texture texture;
    texture.id = id;
    texture.type = type;
    texture.path = aiString(type);
    return texture;
}

}  // namespace

Model quadModel(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float size,
                bool withMaterials) {
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const glm::vec3 du = glm::normalize(u) * (size * 0.5f);
    const glm::vec3 dv = glm::normalize(v) * (size * 0.5f);
    const glm::vec3 tangent = glm::normalize(u);
    const glm::vec3 bitangent = glm::normalize(v);
    std::vector<Vertex> vertices = {
        {centre - du - dv, normal, {0.0f, 0.0f}, tangent, bitangent},
        {centre + du - dv, normal, {1.0f, 0.0f}, tangent, bitangent},
        {centre + du + dv, normal, {1.0f, 1.0f}, tangent, bitangent},
        {centre - du + dv, normal, {0.0f, 1.0f}, tangent, bitangent},
    };
    std::vector<Texture> textures;
    if (withMaterials) {
        textures = {material(oneTexel(255, 255, 255), "texture_diffuse"),
                    material(oneTexel(0, 0, 0), "texture_specular"),
                    material(oneTexel(128, 128, 255), "texture_normal")};
    }
    Model model;
    model.meshes.push_back(makeMesh(std::move(vertices), {0, 1, 2, 0, 2, 3}, std::move(textures)));
    model.modelMatrix = glm::mat4(1.0f);
    return model;
}

Shader buildQuiet(const std::string& stem, bool geometry) {
    Shader shader;
    captureStdout([&] {
        shader = buildShader(stem + ".vs", stem + ".fs", geometry ? stem + ".gs" : "");
    });
    return shader;
}

Shader buildFromSource(const std::string& vertex, const std::string& fragment) {
    ScratchDir scratch;
    writeFile("standIn.vs", vertex);
    writeFile("standIn.fs", fragment);
    Shader shader;
    captureStdout([&] { shader = buildShader("standIn.vs", "standIn.fs"); });
    return shader;
}

std::vector<float> cubeFaceDepths(GLuint cubemap, int face, int width, int height) {
    std::vector<float> depths(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemap);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0,
                  GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
}

glm::vec4 readTexel(GLuint fbo, int attachment, int x, int y) {
    glm::vec4 texel(-1.0f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachment));
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &texel[0]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return texel;
}

GLuint floatTarget(int width, int height, GLuint* texture) {
    GLuint fbo = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (texture != nullptr) *texture = color;
    return fbo;
}
