// Mesh upload and draw: buffer sizes, the attribute layout, texture units and sampler values.
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Vertex i is at (i, i + 0.5, 0) with texture coordinates (0.1 i, 0.2), a normal along z, a
// tangent along x and a bitangent along y, so stored floats can be traced back to a vertex.
std::vector<Vertex> verticesOf(int count) {
    std::vector<Vertex> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        vertices[static_cast<size_t>(i)] = Vertex{{f, f + 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f},
                                                  {f * 0.1f, 0.2f}, {1.0f, 0.0f, 0.0f},
                                                  {0.0f, 1.0f, 0.0f}};
    }
    return vertices;
}

Texture textureOf(const char* type) {
    Texture texture;
    glGenTextures(1, &texture.id);
    // The bind turns the generated name into a texture object on the active unit.
    glBindTexture(GL_TEXTURE_2D, texture.id);
    texture.type = type;
    return texture;
}

// Leaves the given unit active, so the active unit has to be read before this is called.
GLint boundOnUnit(GLuint unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    return stateInt(GL_TEXTURE_BINDING_2D);
}

GLint samplerValue(const Shader& shader, const char* name) {
    // -1 survives a query that writes nothing, so a missing uniform cannot pass as unit 0.
    GLint value = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, name), &value);
    return value;
}

}  // namespace

TEST(Mesh, VertexBufferHolds56BytesPerVertexAndIndexBufferFourPerIndex) {
    ASSERT_NE(testWindow(), nullptr);
    // Five vertices and six indices, so the expected sizes are 5 × 56 and 6 × 4 bytes.
    const Mesh mesh = makeMesh(verticesOf(5), {0, 1, 2, 2, 3, 4}, {});

    EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    // makeMesh leaves its vertex buffer bound to GL_ARRAY_BUFFER, which is the buffer the size
    // query below reads.
    EXPECT_EQ(stateInt(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh.vbo));

    GLint vertexBytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
    // 56 bytes is 14 floats: 3 for position, 3 for normal, 2 for texture coordinates, 3 for
    // tangent and 3 for bitangent.
    EXPECT_EQ(vertexBytes, 5 * 56);

    // The element buffer binding belongs to the vertex array, so it can be seen only with the
    // mesh's array bound.
    glBindVertexArray(mesh.vao);
    EXPECT_EQ(stateInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh.ebo));
    GLint indexBytes = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    EXPECT_EQ(indexBytes, 6 * 4);

    // Vertex v starts at float 14 v. Vertex 3's texture x lies 6 floats in (byte 24) and is 3 ×
    // 0.1. Vertex 4's bitangent y lies 12 floats in (byte 48) and is 1.
    std::vector<float> stored(5 * 14);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, stored.data());
    EXPECT_FLOAT_EQ(stored[14 * 3 + 0], 3.0f);        // position.x of vertex 3
    EXPECT_FLOAT_EQ(stored[14 * 3 + 6], 0.3f);        // texCoords.x of vertex 3
    EXPECT_FLOAT_EQ(stored[14 * 4 + 12], 1.0f);       // bitangent.y of vertex 4
    // Unbinds so later tests start as makeMesh leaves things.
    glBindVertexArray(0);
}

TEST(Mesh, AttributesZeroToFourFollowTheVertexRecord) {
    const Mesh mesh = makeMesh(verticesOf(3), {0, 1, 2}, {});
    struct Case {
        GLuint location;
        GLint components;
        GLintptr offset;
    };
    // Offsets follow the record: 0, then 12 after three floats, 24 after six, 32 after the two
    // texture floats, and 44 after the tangent.
    const Case cases[] = {{0, 3, 0}, {1, 3, 12}, {2, 2, 24}, {3, 3, 32}, {4, 3, 44}};

    glBindVertexArray(mesh.vao);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // normalized starts at 1 so a query that writes nothing fails the GL_FALSE check.
        GLint enabled = 0, size = 0, type = 0, stride = 0, normalized = 1, buffer = 0;
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        glGetVertexAttribiv(c.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        void* pointer = nullptr;
        // With a buffer bound, the attribute pointer holds a byte offset into that buffer,
        // compared here as an integer.
        glGetVertexAttribPointerv(c.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(enabled, GL_TRUE);
        EXPECT_EQ(size, c.components);
        EXPECT_EQ(type, GL_FLOAT);
        EXPECT_EQ(stride, 56);
        EXPECT_EQ(normalized, GL_FALSE);
        EXPECT_EQ(buffer, static_cast<GLint>(mesh.vbo));
        EXPECT_EQ(reinterpret_cast<GLintptr>(pointer), c.offset);
    }
    glBindVertexArray(0);
}

TEST(Mesh, DrawIssuesEveryIndexAsTrianglesAndUnbindsTheVertexArray) {
    const Shader shader = buildSamplerShader();
    const SmallTarget target = makeSmallTarget(4, 4);
    activate(shader);
    struct Case {
        std::vector<GLuint> indices;
        GLuint triangles;
    };
    // One, three and zero triangles. The largest index, 4, still names one of the five vertices.
    const Case cases[] = {{{0, 1, 2}, 1}, {{0, 1, 2, 2, 3, 4, 4, 3, 0}, 3}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indices.size());
        const Mesh mesh = makeMesh(verticesOf(5), c.indices, {});
        EXPECT_EQ(primitivesGenerated([&] { draw(mesh, shader); }), c.triangles);
        // Each draw must leave no vertex array bound.
        EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The target's framebuffer is deleted so it does not outlive the test.
    glDeleteFramebuffers(1, &target.fbo);
}

// Each case starts from the same state: samplers at 9 and 10, units 0 to 5 holding a marker
// texture, unit 7 active.
TEST(Mesh, DrawBindsTextureIFromUnitThreeAndPointsItsSamplerThere) {
    const Shader shader = buildSamplerShader();
    activate(shader);
    GLuint marker = 0;
    glGenTextures(1, &marker);

    const Texture diffuse = textureOf("texture_diffuse");
    const Texture secondDiffuse = textureOf("texture_diffuse");
    const Texture specular = textureOf("texture_specular");
    struct Case {
        const char* name;
        std::vector<Texture> textures;
        GLint diffuseSampler;
        GLint specularSampler;
        GLint unit3;
        GLint unit4;
        GLint activeUnit;
    };
    const GLint m = static_cast<GLint>(marker);
    // Texture i is expected on unit 3 + i, with its type's sampler pointing there. A later texture
    // of the same type takes the sampler over; a type with no texture keeps its old unit.
    const Case cases[] = {
        {"diffuse and specular", {diffuse, specular}, 3, 4, static_cast<GLint>(diffuse.id),
         static_cast<GLint>(specular.id), GL_TEXTURE4},
        {"two diffuse", {diffuse, secondDiffuse}, 4, 10, static_cast<GLint>(diffuse.id),
         static_cast<GLint>(secondDiffuse.id), GL_TEXTURE4},
        {"one specular", {specular}, 9, 3, static_cast<GLint>(specular.id), m, GL_TEXTURE3},
        {"none", {}, 9, 10, m, m, GL_TEXTURE7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = makeMesh(verticesOf(3), {0, 1, 2}, c.textures);
        // Reset on every case, since the previous draw moved samplers and bindings.
        setUniformInt(shader, "texture_diffuse", 9);
        setUniformInt(shader, "texture_specular", 10);
        for (GLuint unit = 0; unit <= 5; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, marker);
        }
        glActiveTexture(GL_TEXTURE7);

        draw(mesh, shader);

        // Read before boundOnUnit, which makes each unit it checks active.
        EXPECT_EQ(stateInt(GL_ACTIVE_TEXTURE), c.activeUnit);
        EXPECT_EQ(samplerValue(shader, "texture_diffuse"), c.diffuseSampler);
        EXPECT_EQ(samplerValue(shader, "texture_specular"), c.specularSampler);
        EXPECT_EQ(boundOnUnit(3), c.unit3);
        EXPECT_EQ(boundOnUnit(4), c.unit4);
        for (GLuint unit : {0u, 1u, 2u, 5u}) EXPECT_EQ(boundOnUnit(unit), m) << "unit " << unit;
    }
}
