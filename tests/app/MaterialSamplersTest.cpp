// A scene whose materials lack a map type still draws. A mesh points the lit program's material
// samplers at its own units as it draws; a sampler that no mesh sets must not be left on the
// shadow cube map's unit, where GL rejects every draw of the lit program.
#include "Bloom.h"
#include "Demo.h"
#include "Fixtures.h"
#include "RenderTargets.h"
#include "TourCapture.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct DrawnFrame {
    std::vector<std::string> passesWithErrors;
    std::vector<float> depth;  // the HDR target's, which every drawn object writes
};

// The tour frame at 30 s (room, furniture, the man and his shadow).
DrawnFrame drawTourFrame(Demo& demo) {
    DrawnFrame frame;
    renderTourFrame(demo, 30.0, [&](Pass pass) {
        if (glGetError() != GL_NO_ERROR) frame.passesWithErrors.push_back(passName(pass));
    });
    frame.depth.resize(static_cast<std::size_t>(kHdrWidth) * kHdrHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, demo.targets.hdrFbo);
    glReadPixels(0, 0, kHdrWidth, kHdrHeight, GL_DEPTH_COMPONENT, GL_FLOAT, frame.depth.data());
    return frame;
}

// Every material file of the working folder rewritten without its lines starting with prefix.
void dropMaterialLines(const std::string& prefix) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("resources")) {
        if (entry.path().extension() != ".mtl") continue;
        std::ifstream in(entry.path());
        std::ostringstream kept;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(prefix, 0) != 0) kept << line << '\n';
        }
        in.close();
        fs::remove(entry.path());
        writeFile(entry.path().string(), kept.str());
    }
}

}  // namespace

// The demo starts on a copy of its resources without specular maps, so that no mesh ever sets
// "texture_specular"; the same frame of the complete scene, imported afterwards into the same
// demo, is the reference.
TEST(MaterialSamplers, SceneWithoutSpecularMapsDrawsEveryObjectWithoutGlErrors) {
    Demo demo;
    ASSERT_TRUE(openWindow(demo, false));
    // NOTE: the full-screen quad is made once per process; one made in an earlier test's context
    // is no vertex array in this one.
    quadVao = 0;
    {
        ScratchDir scratch;
        linkRuntimeFolder(scratch.previous);
        dropMaterialLines("map_Ks");
        loadDemo(demo);
    }
    const DrawnFrame withoutSpecular = drawTourFrame(demo);
    importScene(demo.scene);
    placeScene(demo.scene);
    demo.lists = sceneLists(demo.scene);
    const DrawnFrame complete = drawTourFrame(demo);

    EXPECT_EQ(withoutSpecular.passesWithErrors, std::vector<std::string>{});
    EXPECT_EQ(complete.passesWithErrors, std::vector<std::string>{});
    // The same objects cover the same pixels whatever their materials.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < complete.depth.size(); ++i) {
        if (complete.depth[i] != withoutSpecular.depth[i]) ++differing;
    }
    EXPECT_EQ(differing, 0u) << "pixels whose depth changes without the specular maps";
}
