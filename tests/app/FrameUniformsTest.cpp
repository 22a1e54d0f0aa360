// Every uniform the demo sets, at start-up and in real tour frames (the mirror and the glass),
// reaches an active uniform of its program: a shader that drops or renames an input fails here
// rather than drawing silently without it. The lookups are recorded where every setter makes
// them, at glGetUniformLocation.
#include "Bloom.h"
#include "Demo.h"
#include "GlTestEnvironment.h"
#include "Programs.h"
#include "TourCapture.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using ProgramInput = std::pair<std::string, std::string>;  // program, uniform

// Set although their program does not use them.
const std::set<ProgramInput> kUnusedOnPurpose = {
    // Every material map type gets a unit of its own at start-up (see kFixedSamplers); the lit
    // program samples only the diffuse and normal maps.
    {"LightingDepthNormalShader", "texture_specular"},
    {"LightingDepthNormalShader", "texture_height"},
    // The shadow pass draws the meshes through the one mesh draw, which points their material
    // samplers at their units; the depth program reads none of them.
    {"PointLightShader", "texture_diffuse"},
    {"PointLightShader", "texture_specular"},
    {"PointLightShader", "texture_normal"},
};

PFNGLGETUNIFORMLOCATIONPROC realGetUniformLocation = nullptr;
std::set<std::pair<GLuint, std::string>> missedLookups;
std::set<GLuint> programsLookedUp;

GLint APIENTRY recordingGetUniformLocation(GLuint program, const GLchar* name) {
    const GLint location = realGetUniformLocation(program, name);
    programsLookedUp.insert(program);
    if (location < 0) missedLookups.insert({program, name});
    return location;
}

std::string programName(const Programs& programs, GLuint id) {
    for (const ProgramFiles& files : kProgramFiles)
        if ((programs.*files.slot).id == id) return files.stem;
    return "program " + std::to_string(id);
}

}  // namespace

TEST(FrameUniforms, EveryUniformTheDemoSetsReachesItsProgram) {
    Demo demo;
    quadVao = 0;  // the shared quad belongs to the suite's window, not this one
    quadVbo = 0;
    ASSERT_TRUE(openWindow(demo, false));
    realGetUniformLocation = glad_glGetUniformLocation;
    glad_glGetUniformLocation = recordingGetUniformLocation;
    loadDemo(demo);
    for (double tourTime : {3.0, 11.0}) {
        renderTourFrame(demo, tourTime);
        presentFrame(demo);
    }
    glad_glGetUniformLocation = realGetUniformLocation;

    for (const ProgramFiles& files : kProgramFiles)
        EXPECT_EQ(programsLookedUp.count((demo.programs.*files.slot).id), 1u) << files.stem;
    std::set<ProgramInput> missed;
    for (const auto& [program, name] : missedLookups)
        missed.insert({programName(demo.programs, program), name});
    EXPECT_EQ(missed, kUnusedOnPurpose);

    glfwDestroyWindow(demo.window);
    glfwMakeContextCurrent(testWindow());
    quadVao = 0;
    quadVbo = 0;
}
