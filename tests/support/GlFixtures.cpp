#include "GlFixtures.h"

#include "Fixtures.h"
#include "Programs.h"

#include <gtest/gtest.h>

#include <utility>

// Linear search by stem; only the first match is built, with its standard output captured so the
// build's messages stay out of the test log.
Shader buildQuiet(const std::string& stem) {
    for (const ProgramFiles& files : kProgramFiles) {
        if (stem != files.stem) continue;
        Shader shader;
        captureStdout([&] { shader = buildProgram(files); });
        // The program current before the build is read here and reinstated below, because activate
        // makes this shader current for every fixed sampler it sets.
        const GLint current = stateInt(GL_CURRENT_PROGRAM);
        for (const FixedSampler& fixed : kFixedSamplers) {
            if (fixed.program != files.slot) continue;
            activate(shader);
            setUniformInt(shader, fixed.sampler, fixed.unit);
        }
        glUseProgram(static_cast<GLuint>(current));
        return shader;
    }
    // An unknown stem records a non-fatal failure, so the test goes on with a default Shader.
    ADD_FAILURE() << stem << " is not in the program list";
    return Shader{};
}

Shader buildStandIn(const char* vertexSource, const char* fragmentSource) {
    std::string problems;
    // problems collects the build's messages; any non-empty text fails the test, yet the shader is
    // still returned.
    const Shader shader{buildProgramFromSources(vertexSource, fragmentSource, problems)};
    EXPECT_EQ(problems, "");
    return shader;
}

GLint stateInt(GLenum name) {
    // Starts at 0 so a query that writes nothing reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void expectFrameInvariants() {
    // All checks are non-fatal, so every broken invariant is reported. glGetError also clears the
    // error flag it returns.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(stateInt(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    // Every debug group a pass opens is closed by its end (1 is the stack's own bottom entry).
    if (GLAD_GL_KHR_debug) {
        EXPECT_EQ(stateInt(GL_DEBUG_GROUP_STACK_DEPTH), 1);
    }
}

GLint textureInt(GLenum target, GLenum name) {
    // Starts at -1 so a query that writes nothing can be told apart from a real 0.
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

GLint textureLevelInt(GLenum target, GLint level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

std::string objectLabel(GLenum identifier, GLuint name) {
    // A 256-byte buffer, so longer labels come back cut short. length counts the characters
    // written without the terminator, so the string holds the label exactly.
    char label[256] = {};
    GLsizei length = 0;
    glGetObjectLabel(identifier, name, sizeof label, &length, label);
    return std::string(label, static_cast<std::size_t>(length));
}

// One query object wraps the callback. GL_QUERY_RESULT blocks until the count is ready, and the
// query is deleted before returning.
GLuint primitivesGenerated(const std::function<void()>& drawing) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    drawing();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint generated = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &generated);
    glDeleteQueries(1, &query);
    return generated;
}

// Face 0 (+X) at sc = 0, tc = 0 gives (1, 0, 0); at tc = 1, the bottom of the image, it gives (1,
// -1, 0), pointing down.
glm::vec3 cubeFaceDirection(int face, float sc, float tc) {
    switch (face) {
        case 0: return {1.0f, -tc, -sc};
        case 1: return {-1.0f, -tc, sc};
        case 2: return {sc, 1.0f, tc};
        case 3: return {sc, -1.0f, -tc};
        case 4: return {sc, -tc, 1.0f};
        default: return {-sc, -tc, -1.0f};
    }
}

// Texture i goes to colour attachment i, and glDrawBuffers enables the first colorCount of them.
// The nullptr upload allocates storage without data. Nearest filters mean no mipmaps are needed
// for the texture to be complete when sampled.
SmallTarget makeSmallTarget(int width, int height, GLint internalFormat, int colorCount) {
    SmallTarget target;
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    const GLenum drawBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    for (int i = 0; i < colorCount; ++i) {
        glGenTextures(1, &target.color[i]);
        glBindTexture(GL_TEXTURE_2D, target.color[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, drawBuffers[i], GL_TEXTURE_2D, target.color[i], 0);
    }
    glDrawBuffers(colorCount, drawBuffers);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    // A 24-bit depth renderbuffer the same size as the colour textures.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glViewport(0, 0, width, height);
    return target;
}

void bindAndClear(const SmallTarget& target, const glm::vec4& clearColor) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    // The viewport is set again because drawing to another target or to the window may have
    // changed it since makeSmallTarget.
    glViewport(0, 0, target.width, target.height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<glm::vec3> readAttachment(const SmallTarget& target, int attachment) {
    // A vec3 of floats is 12 bytes, so a row of width pixels takes 12 * width bytes. That is
    // always a multiple of 4, so alignment 4 adds no row padding and the rows fill the vector back
    // to back.
    std::vector<glm::vec3> pixels(static_cast<size_t>(target.width * target.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachment));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, target.width, target.height, GL_RGB, GL_FLOAT, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

glm::vec4 readTexel(GLuint fbo, int attachment, int x, int y) {
    // Starts at -1 in every channel so a failed read is easy to spot.
    glm::vec4 texel(-1.0f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachment));
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &texel[0]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return texel;
}

namespace {

// Leaves the new 1 x 1 RGBA8 texture bound to GL_TEXTURE_2D on the active unit. Nearest filters
// keep it complete without mipmaps.
GLuint oneTexel(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
    const unsigned char texel[4] = {r, g, b, a};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

// The path is set to the type name as well, so each material's path is its type string.
Texture material(GLuint id, const char* type) {
    Texture texture;
    texture.id = id;
    texture.type = type;
    texture.path = aiString(type);
    return texture;
}

}  // namespace

// Example: centre 0, u = (1,0,0), v = (0,1,0), size 2 give normal (0,0,1), du = (1,0,0) and dv =
// (0,1,0). The corners are then (-1,-1,0), (1,-1,0), (1,1,0) and (-1,1,0), with texture
// coordinates running from 0 to 1 along u and v.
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
        // White, and no specular strength in the diffuse map's alpha.
        textures = {material(oneTexel(255, 255, 255, 0), "texture_diffuse"),
                    material(oneTexel(0, 0, 0), "texture_specular"),
                    material(oneTexel(128, 128, 255), "texture_normal")};
    }
    Model model;
    // Triangles 0,1,2 and 0,2,3 both wind counter-clockwise seen from the side the normal points
    // to.
    model.meshes.push_back(makeMesh(std::move(vertices), {0, 1, 2, 0, 2, 3}, std::move(textures)));
    model.modelMatrix = glm::mat4(1.0f);
    return model;
}
