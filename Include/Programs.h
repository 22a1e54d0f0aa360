// The demo's GPU programs and the one list of their files. Start-up builds from the list,
// and the tests and tools that go through every program read it too, so a program added here is
// built, checked and stood in for without further edits elsewhere.
#pragma once

#include "Shader.h"
#include "TextureUnits.h"

struct Programs {
    Shader LightingDepthNormalShader;
    Shader PointLightShader;
    Shader SkyboxShader;
    Shader ReflectionShader;
    Shader RefractionShader;
    Shader LightModelShader;
    Shader BlurShader;
    Shader BloomShader;
    // Built on first use (antialiasProgramReady), not at start-up: 0 until anti-aliasing is first
    // turned on, so that a run without it builds, prints and counts what it always did.
    Shader AntialiasShader;
    bool antialiasBroken = false;  // its build failed: anti-aliasing then has no effect
};

// A program is built from "<stem>.vs" and "<stem>.fs", and "<stem>.gs" where it has a geometry
// stage, into the Programs field that `slot` names.
struct ProgramFiles {
    const char* stem;
    bool geometryStage;
    Shader Programs::*slot;
};

// In start-up order.
constexpr ProgramFiles kProgramFiles[] = {
    {"LightingDepthNormalShader", false, &Programs::LightingDepthNormalShader},
    {"PointLightShader", true, &Programs::PointLightShader},
    {"SkyboxShader", false, &Programs::SkyboxShader},
    {"ReflectionShader", false, &Programs::ReflectionShader},
    {"RefractionShader", false, &Programs::RefractionShader},
    {"LightModelShader", false, &Programs::LightModelShader},
    {"BlurShader", false, &Programs::BlurShader},
    {"BloomShader", false, &Programs::BloomShader},
};

constexpr int kProgramCount = static_cast<int>(sizeof kProgramFiles / sizeof kProgramFiles[0]);

// The anti-aliasing pass's program, outside the start-up list.
constexpr ProgramFiles kAntialiasProgramFiles = {"AntialiasShader", false,
                                                 &Programs::AntialiasShader};

// A sampler of a program whose texture unit never changes: set once whenever the program is built
// (start-up, shader reload), never by a pass.
struct FixedSampler {
    Shader Programs::*program;
    const char* sampler;
    GLint unit;
};

constexpr FixedSampler kFixedSamplers[] = {
    {&Programs::SkyboxShader, "skybox", kSkyUnit},
    {&Programs::ReflectionShader, "cubemap", kProbeUnit},
    {&Programs::RefractionShader, "cubemap", kProbeUnit},
    // NOTE: a mesh points the lit program's material samplers at its own units when it draws, but
    // a sampler of a map type that no mesh has drawn yet would stay at 0, the shadow cube map's
    // unit; GL rejects every draw that reads a 2-D and a cube texture through one unit, and the
    // whole lit scene would vanish. So each gets a unit of its own from kFirstMaterialUnit on.
    {&Programs::LightingDepthNormalShader, "texture_diffuse", kFirstMaterialUnit},
    {&Programs::LightingDepthNormalShader, "texture_specular", kFirstMaterialUnit + 1},
    {&Programs::LightingDepthNormalShader, "texture_normal", kFirstMaterialUnit + 2},
    {&Programs::LightingDepthNormalShader, "texture_height", kFirstMaterialUnit + 3},
};

// Builds one program from its files in the working folder (see buildShader).
Shader buildProgram(const ProgramFiles& files);
// Builds every program of kProgramFiles, in order.
Programs buildPrograms();
// Sets every sampler of kFixedSamplers, and the anti-aliasing program's once it is built; leaves
// the last program it sets current.
void setSamplerUnits(const Programs& programs);
// True when the anti-aliasing program can draw. The first call builds it, printing what the
// loader prints for any program; after a failed build it stays false (until a reload mends it).
bool antialiasProgramReady(Programs& programs);
