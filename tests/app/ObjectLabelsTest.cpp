// Frame debuggers show the objects start-up makes by the names they have in the code: targets by
// their fields, programs by their file stems, mesh buffers by model and mesh, material images by
// their file names.
#include "GlFixtures.h"
#include "InsideFixtures.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <string>

TEST(ObjectLabels, StartUpObjectsCarryTheirNamesInTheCode) {
    LoadedDemo loaded;
    const Demo& demo = loaded.demo;
    struct Case {
        GLenum identifier;
        GLuint name;
        std::string label;
    };
    const Case cases[] = {
        {GL_TEXTURE, demo.targets.depthCubemap, "depthMap"},
        {GL_FRAMEBUFFER, demo.targets.depthCubemapFbo, "depthCubemapFbo"},
        {GL_FRAMEBUFFER, demo.targets.hdrFbo, "hdrFbo"},
        {GL_TEXTURE, demo.targets.colorBuffers[0], "colorBuffers[0]"},
        {GL_TEXTURE, demo.targets.colorBuffers[1], "colorBuffers[1]"},
        {GL_FRAMEBUFFER, demo.targets.pingpongFbos[1], "pingpongFbos[1]"},
        {GL_TEXTURE, demo.targets.pingpongColorBuffers[0], "pingpongColorBuffers[0]"},
        {GL_TEXTURE, demo.probe.cubemap, "probe"},
        {GL_FRAMEBUFFER, demo.probe.framebuffer, "probe"},
        {GL_TEXTURE, demo.skybox.cubemap, "sky"},
        {GL_PROGRAM, demo.programs.BlurShader.id, "BlurShader"},
        {GL_PROGRAM, demo.programs.PointLightShader.id, "PointLightShader"},
        {GL_VERTEX_ARRAY, demo.scene.nanosuit.meshes.at(0).vao, "nanosuit.obj mesh 0 vao"},
        {GL_BUFFER, demo.scene.nanosuit.meshes.at(0).ebo, "nanosuit.obj mesh 0 indices"},
    };
    for (const Case& c : cases) EXPECT_EQ(objectLabel(c.identifier, c.name), c.label) << c.label;
    const Texture& image = demo.scene.room.meshes.at(0).textures.at(0);
    EXPECT_EQ(objectLabel(GL_TEXTURE, image.id), image.path.C_Str());
}
