// The demo's eight GPU programs and the one list of their files. Start-up builds from the list,
// and the tests and tools that go through every program read it too, so a program added here is
// built, checked and stood in for without further edits elsewhere.
#pragma once

#include "Shader.h"

struct Programs {
    Shader LightingDepthNormalShader;
    Shader PointLightShader;
    Shader SkyboxShader;
    Shader ReflectionShader;
    Shader RefractionShader;
    Shader LightModelShader;
    Shader BlurShader;
    Shader BloomShader;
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

// Builds one program from its files in the working folder (see buildShader).
Shader buildProgram(const ProgramFiles& files);
// Builds every program of kProgramFiles, in order.
Programs buildPrograms();
