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
    // The lit program's second form, with specular anti-aliasing compiled in, built on first use
    // in the same way (specularAntialiasProgramReady): the start-up form holds no trace of it, so
    // while the setting is off the lit pass and the capture pay nothing for it.
    Shader SpecularAntialiasShader;
    bool specularAntialiasBroken = false;
};

// A program is built from "<stem>.vs" and "<stem>.fs", and "<stem>.gs" where it has a geometry
// stage, into the Programs field that `slot` names. A second form of a program is built from the
// same files with one name #defined in every stage (`define`; null for the first form).
struct ProgramFiles {
    const char* stem;
    bool geometryStage;
    Shader Programs::*slot;
    const char* define;
};

// In start-up order.
constexpr ProgramFiles kProgramFiles[] = {
    {"LightingDepthNormalShader", false, &Programs::LightingDepthNormalShader, nullptr},
    {"PointLightShader", true, &Programs::PointLightShader, nullptr},
    {"SkyboxShader", false, &Programs::SkyboxShader, nullptr},
    {"ReflectionShader", false, &Programs::ReflectionShader, nullptr},
    {"RefractionShader", false, &Programs::RefractionShader, nullptr},
    {"LightModelShader", false, &Programs::LightModelShader, nullptr},
    {"BlurShader", false, &Programs::BlurShader, nullptr},
    {"BloomShader", false, &Programs::BloomShader, nullptr},
};

constexpr int kProgramCount = static_cast<int>(sizeof kProgramFiles / sizeof kProgramFiles[0]);

// The anti-aliasing pass's program, outside the start-up list.
constexpr ProgramFiles kAntialiasProgramFiles = {"AntialiasShader", false,
                                                 &Programs::AntialiasShader, nullptr};
// The lit program with specular anti-aliasing (LightingDepthNormalShader.fs), outside the list.
constexpr ProgramFiles kSpecularAntialiasProgramFiles = {
    "LightingDepthNormalShader", false, &Programs::SpecularAntialiasShader,
    "SPECULAR_ANTIALIASING"};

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
// Sets every sampler of kFixedSamplers, the anti-aliasing program's once it is built, and the lit
// program's on its second form once that is built; leaves the last program it sets current.
void setSamplerUnits(const Programs& programs);
// True when the anti-aliasing program can draw. The first call builds it, printing what the
// loader prints for any program; after a failed build it stays false (until a reload mends it).
bool antialiasProgramReady(Programs& programs);
// The same for the lit program's specular anti-aliasing form. Built, it starts with the
// "useNormalMapping" that the first form holds, so the capture that precedes the lit pass draws
// as it would with the first form.
bool specularAntialiasProgramReady(Programs& programs);
// The program the lit pass and the capture draw with: the lit program, or its specular
// anti-aliasing form while that is asked for and builds.
Shader litProgram(Programs& programs, bool specularAntialiasing);
