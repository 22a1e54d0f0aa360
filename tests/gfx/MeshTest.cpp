// Mesh upload and draw: every attribute reaches the shader, every index is drawn, texture units
// and sampler values.
#include "GfxTestSupport.h"
#include "GlTestEnvironment.h"
#include "Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Vertex i gets position (i, i + 0.5, 0), a normal along z, texture coordinates (0.1 i, 0.2), a
// tangent along x and a bitangent along y.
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
    // Binding the new name makes it a texture object. It stays bound on whichever unit is active.
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    texture.type = type;
    return texture;
}

// Changes the active unit as a side effect, so a test must read the active unit before calling
// this.
GLint boundOnUnit(GLuint unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    return stateInt(GL_TEXTURE_BINDING_2D);
}

GLint samplerValue(const Shader& shader, const char* name) {
    // Starts at -1, so a query that writes nothing shows as -1 rather than as a plausible unit.
    GLint value = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, name), &value);
    return value;
}

// Shows one attribute as a colour: 0 the position's z plus one (the triangle lies at z 0), 1 the
// normal, 2 the texture coordinates, 3 the tangent, 4 the bitangent.
const char* kAttributeVertex = R"(#version 330 core
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
layout (location = 3) in vec3 aTangent;
layout (location = 4) in vec3 aBitangent;
uniform int shown;
out vec3 colour;
void main() {
    vec3 choices[5] = vec3[5](vec3(0.0, 0.0, aPos.z + 1.0), aNormal, vec3(aTexCoords, 0.0),
                              aTangent, aBitangent);
    colour = choices[shown];
    gl_Position = vec4(aPos, 1.0);
}
)";
const char* kAttributeFragment = R"(#version 330 core
in vec3 colour;
out vec4 FragColor;
void main() { FragColor = vec4(colour, 1.0); }
)";

}  // namespace

// Every attribute of a vertex record reaches the vertex stage at its location: a triangle over
// the whole target whose three vertices carry the same values shows each one as a colour.
TEST(Mesh, EveryAttributeOfTheVertexArrivesInTheShader) {
    ASSERT_NE(testWindow(), nullptr);
    const Shader shader = buildStandIn(kAttributeVertex, kAttributeFragment);
    // A float target keeps values such as 0.1 close enough for the 1e-5 tolerance, which an 8-bit
    // target would round away.
    const SmallTarget target = makeSmallTarget(4, 4, GL_RGBA32F);
    // All three vertices share every attribute but position, so interpolation gives the same value
    // at every texel.
    std::vector<Vertex> vertices(
        3, Vertex{{}, {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f}, {0.6f, 0.7f, 0.8f}, {0.9f, 0.25f, 0.75f}});
    // These corners form one triangle larger than the clip square that covers all of it, so every
    // texel is drawn.
    vertices[0].position = {-1.0f, -1.0f, 0.0f};
    vertices[1].position = {3.0f, -1.0f, 0.0f};
    vertices[2].position = {-1.0f, 3.0f, 0.0f};
    const Mesh mesh = makeMesh(vertices, {0, 1, 2}, {});
    EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    struct Case {
        const char* name;
        glm::vec3 shown;
    };
    const Case cases[] = {{"position", {0.0f, 0.0f, 1.0f}},
                          {"normal", {0.1f, 0.2f, 0.3f}},
                          {"texture coordinates", {0.4f, 0.5f, 0.0f}},
                          {"tangent", {0.6f, 0.7f, 0.8f}},
                          {"bitangent", {0.9f, 0.25f, 0.75f}}};
    // glUniform1i writes to the program in use, so the shader is made current before the loop.
    activate(shader);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].name);
        // Clearing to zero first makes any texel the draw missed fail the check.
        bindAndClear(target, glm::vec4(0.0f));
        glUniform1i(glGetUniformLocation(shader.id, "shown"), i);
        draw(mesh, shader);
        // Every texel must equal the chosen attribute. Case 0 expects (0, 0, 1) because the shader
        // adds one to a position z of zero.
        for (const glm::vec3& texel : readAttachment(target, 0)) {
            EXPECT_NEAR(texel.r, cases[i].shown.r, 1e-5f);
            EXPECT_NEAR(texel.g, cases[i].shown.g, 1e-5f);
            EXPECT_NEAR(texel.b, cases[i].shown.b, 1e-5f);
        }
    }
    // Restores the default framebuffer for the tests that follow.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(Mesh, DrawIssuesEveryIndexAsTrianglesAndUnbindsTheVertexArray) {
    const Shader shader = buildSamplerShader();
    const SmallTarget target = makeSmallTarget(4, 4);
    activate(shader);
    struct Case {
        std::vector<GLuint> indices;
        GLuint triangles;
    };
    // Three indices make one triangle, nine make three, and no indices draw nothing. Every index
    // stays below the five vertices.
    const Case cases[] = {{{0, 1, 2}, 1}, {{0, 1, 2, 2, 3, 4, 4, 3, 0}, 3}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indices.size());
        const Mesh mesh = makeMesh(verticesOf(5), c.indices, {});
        // primitivesGenerated counts what the draw produced, so every index must be issued as part
        // of a triangle.
        EXPECT_EQ(primitivesGenerated([&] { draw(mesh, shader); }), c.triangles);
        EXPECT_EQ(stateInt(GL_VERTEX_ARRAY_BINDING), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target.fbo);
}

// Each case starts from the same state: samplers at 9 and 10, units 0 to 5 holding a marker
// texture, unit 7 active.
TEST(Mesh, DrawBindsTextureIFromUnitThreeAndPointsItsSamplerThere) {
    const Shader shader = buildSamplerShader();
    activate(shader);
    // The marker fills the units around 3 and 4, so any binding a draw makes on them shows as a
    // changed name.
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
    // The expectations put texture i on unit 3 + i and set the sampler named by its type to that
    // unit. With two diffuse textures the second one's unit 4 wins and specular keeps 10. With
    // none, nothing changes and unit 7 stays active.
    const Case cases[] = {
        {"diffuse and specular",
         {diffuse, specular},
         3,
         4,
         static_cast<GLint>(diffuse.id),
         static_cast<GLint>(specular.id),
         GL_TEXTURE4},
        {"two diffuse",
         {diffuse, secondDiffuse},
         4,
         10,
         static_cast<GLint>(diffuse.id),
         static_cast<GLint>(secondDiffuse.id),
         GL_TEXTURE4},
        {"one specular", {specular}, 9, 3, static_cast<GLint>(specular.id), m, GL_TEXTURE3},
        {"none", {}, 9, 10, m, m, GL_TEXTURE7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = makeMesh(verticesOf(3), {0, 1, 2}, c.textures);
        // Samplers and units are reset in every case because draw changes them and the next case
        // would inherit the result.
        setUniformInt(shader, "texture_diffuse", 9);
        setUniformInt(shader, "texture_specular", 10);
        for (GLuint unit = 0; unit <= 5; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, marker);
        }
        glActiveTexture(GL_TEXTURE7);

        draw(mesh, shader);

        // The active unit is read first, because boundOnUnit switches it.
        EXPECT_EQ(stateInt(GL_ACTIVE_TEXTURE), c.activeUnit);
        EXPECT_EQ(samplerValue(shader, "texture_diffuse"), c.diffuseSampler);
        EXPECT_EQ(samplerValue(shader, "texture_specular"), c.specularSampler);
        EXPECT_EQ(boundOnUnit(3), c.unit3);
        EXPECT_EQ(boundOnUnit(4), c.unit4);
        // Units other than 3 and 4 must still hold the marker.
        for (GLuint unit : {0u, 1u, 2u, 5u}) EXPECT_EQ(boundOnUnit(unit), m) << "unit " << unit;
    }
}
