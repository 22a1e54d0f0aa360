// The demo's programs, built from the one list of their files, with their fixed sampler units.
#include "Programs.h"

#include "DebugMarkers.h"

#include <string>

namespace {

// The lit program's fixed samplers, on its second form.
void setLitSamplers(const Shader& program) {
    // Sampler uniforms are set through glUniform1i, which acts on the program in use, so the
    // program must be activated first.
    activate(program);
    // Only the entries listed for LightingDepthNormalShader are applied, so the second form gets
    // the same units as the first.
    for (const FixedSampler& fixed : kFixedSamplers)
        if (fixed.program == &Programs::LightingDepthNormalShader)
            setUniformInt(program, fixed.sampler, fixed.unit);
}

// Builds the program of `files` into its slot unless it is there or failed before; false while
// it cannot draw. A program that does not link is deleted and marked broken.
bool builtOnFirstUse(Programs& programs, const ProgramFiles& files, bool& broken) {
    // files.slot is a member pointer, so the built program lands in the field of programs that the
    // list names.
    Shader& slot = programs.*files.slot;
    if (slot.id == 0 && !broken) {
        const Shader built = buildProgram(files);
        GLint linked = GL_FALSE;
        // The link status is checked because buildProgram returns a program name even when a stage
        // failed to compile.
        glGetProgramiv(built.id, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            glDeleteProgram(built.id);
            // broken stays set, so later calls return false at once instead of building again and
            // printing the same errors.
            broken = true;
            return false;
        }
        slot = built;
    }
    return slot.id != 0;
}

}  // namespace

Shader buildProgram(const ProgramFiles& files) {
    const std::string stem = files.stem;
    // An empty geometry path tells the builder to attach no geometry stage.
    const std::string geometry = files.geometryStage ? stem + ".gs" : "";
    if (files.define == nullptr) {
        const Shader program = buildShader(stem + ".vs", stem + ".fs", geometry);
        labelObject(GL_PROGRAM, program.id, stem);
        return program;
    }
    const Shader program = buildShaderForm(files.define, stem + ".vs", stem + ".fs", geometry);
    labelObject(GL_PROGRAM, program.id, stem + " " + files.define);
    return program;
}

Programs buildPrograms() {
    Programs programs;
    // A program that fails to link still fills its slot here, unlike in builtOnFirstUse.
    for (const ProgramFiles& files : kProgramFiles) programs.*files.slot = buildProgram(files);
    return programs;
}

void setSamplerUnits(const Programs& programs) {
    for (const FixedSampler& fixed : kFixedSamplers) {
        const Shader& program = programs.*fixed.program;
        activate(program);
        setUniformInt(program, fixed.sampler, fixed.unit);
    }
    // The on-demand programs get their units only if they are already built; otherwise their Ready
    // functions set them right after the first build.
    if (programs.AntialiasShader.id != 0) {
        activate(programs.AntialiasShader);
        setUniformInt(programs.AntialiasShader, "picture", kAntialiasUnit);
    }
    if (programs.SpecularAntialiasShader.id != 0) setLitSamplers(programs.SpecularAntialiasShader);
}

bool antialiasProgramReady(Programs& programs) {
    // This is read before building so that the sampler setup below runs once, on the first
    // successful build only.
    const bool wasBuilt = programs.AntialiasShader.id != 0;
    if (!builtOnFirstUse(programs, kAntialiasProgramFiles, programs.antialiasBroken)) return false;
    if (!wasBuilt) {
        activate(programs.AntialiasShader);
        setUniformInt(programs.AntialiasShader, "picture", kAntialiasUnit);
    }
    return true;
}

bool specularAntialiasProgramReady(Programs& programs) {
    const bool wasBuilt = programs.SpecularAntialiasShader.id != 0;
    if (!builtOnFirstUse(programs, kSpecularAntialiasProgramFiles,
                         programs.specularAntialiasBroken))
        return false;
    if (!wasBuilt) {
        // The new form takes the first form's current useNormalMapping value; if that uniform is
        // absent (location -1), the value stays 0.
        const Shader& first = programs.LightingDepthNormalShader;
        GLint normalMapping = 0;
        const GLint location = glGetUniformLocation(first.id, "useNormalMapping");
        if (location >= 0) glGetUniformiv(first.id, location, &normalMapping);
        // setLitSamplers leaves the new program active, which the setUniformInt on the next line
        // relies on.
        setLitSamplers(programs.SpecularAntialiasShader);
        setUniformInt(programs.SpecularAntialiasShader, "useNormalMapping", normalMapping);
    }
    return true;
}

// Falls back to the first form when specular antialiasing is off or its program cannot be built.
Shader litProgram(Programs& programs, bool specularAntialiasing) {
    if (specularAntialiasing && specularAntialiasProgramReady(programs))
        return programs.SpecularAntialiasShader;
    return programs.LightingDepthNormalShader;
}
