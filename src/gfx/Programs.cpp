// The demo's programs, built from the one list of their files, with their fixed sampler units.
#include "Programs.h"

#include "DebugMarkers.h"

#include <string>

Shader buildProgram(const ProgramFiles& files) {
    const std::string stem = files.stem;
    const Shader program =
        buildShader(stem + ".vs", stem + ".fs", files.geometryStage ? stem + ".gs" : "");
    labelObject(GL_PROGRAM, program.id, stem);
    return program;
}

Programs buildPrograms() {
    Programs programs;
    for (const ProgramFiles& files : kProgramFiles) programs.*files.slot = buildProgram(files);
    return programs;
}

void setSamplerUnits(const Programs& programs) {
    for (const FixedSampler& fixed : kFixedSamplers) {
        const Shader& program = programs.*fixed.program;
        activate(program);
        setUniformInt(program, fixed.sampler, fixed.unit);
    }
    if (programs.AntialiasShader.id != 0) {
        activate(programs.AntialiasShader);
        setUniformInt(programs.AntialiasShader, "picture", kAntialiasUnit);
    }
}

bool antialiasProgramReady(Programs& programs) {
    if (programs.AntialiasShader.id == 0 && !programs.antialiasBroken) {
        const Shader built = buildProgram(kAntialiasProgramFiles);
        GLint linked = GL_FALSE;
        glGetProgramiv(built.id, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            glDeleteProgram(built.id);
            programs.antialiasBroken = true;
            return false;
        }
        programs.AntialiasShader = built;
        activate(built);
        setUniformInt(built, "picture", kAntialiasUnit);
    }
    return programs.AntialiasShader.id != 0;
}
