// Live shader reload. The replaced programs are deleted (GL keeps one that is current until it is
// no longer), so reloading again and again does not pile programs up. When the runtime folder
// knows the source folder it was built from and that folder is there, the stage files are first
// copied again from it, as the build copies them, so an edit in the source tree shows at F5. A
// copy edited in the runtime folder, or a link put there, is the user's: it is compiled as it is.
#include "ProgramReload.h"

#include "GlslSplice.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The start-up programs, and those built on first use once their first use built or tried them.
std::vector<ProgramFiles> programsToReload(const Programs& programs) {
    std::vector<ProgramFiles> files(std::begin(kProgramFiles), std::end(kProgramFiles));
    if (programs.AntialiasShader.id != 0 || programs.antialiasBroken)
        files.push_back(kAntialiasProgramFiles);
    if (programs.SpecularAntialiasShader.id != 0 || programs.specularAntialiasBroken)
        files.push_back(kSpecularAntialiasProgramFiles);
    return files;
}

// The source folder the runtime folder records, or "" when it records none or the folder is gone.
std::string recordedSourceFolder() {
    std::ifstream record(kShaderSourceRecord);
    std::string folder;
    if (!record || !std::getline(record, folder)) return "";
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : "";
}

void spliceFromSources(const std::string& sourceFolder, const std::vector<ProgramFiles>& programs) {
    for (const ProgramFiles& files : programs) {
        for (const char* extension : {".vs", ".fs", ".gs"}) {
            if (extension == std::string(".gs") && !files.geometryStage) continue;
            const std::string stage = std::string(files.stem) + extension;
            std::string error;
            const char* why = nullptr;
            switch (refreshStageCopy(sourceFolder, stage, stage, error)) {
                case CopyRefresh::Made:
                case CopyRefresh::Current: break;
                case CopyRefresh::KeptEdited: why = " was edited in the runtime folder"; break;
                case CopyRefresh::KeptLink: why = " is a symbolic link"; break;
                case CopyRefresh::Failed:
                    std::cout << "Shader not copied from the source tree: " << error << std::endl;
                    break;
            }
            if (why != nullptr)
                std::cout << "Shader kept as it is: " << stage << why << ", so changes to shaders/"
                          << stage << " are not applied" << std::endl;
        }
    }
}

}  // namespace

int reloadPrograms(Programs& programs) {
    const std::vector<ProgramFiles> reloaded = programsToReload(programs);
    const std::string sourceFolder = recordedSourceFolder();
    if (!sourceFolder.empty()) spliceFromSources(sourceFolder, reloaded);
    int kept = 0;
    std::string keptNames;
    for (const ProgramFiles& files : reloaded) {
        const Shader rebuilt = buildProgram(files);
        GLint linked = GL_FALSE;
        glGetProgramiv(rebuilt.id, GL_LINK_STATUS, &linked);
        Shader& inUse = programs.*files.slot;
        if (linked == GL_FALSE) {
            glDeleteProgram(rebuilt.id);
            if (kept++ > 0) keptNames += ", ";
            keptNames += files.stem;
            continue;
        }
        glDeleteProgram(inUse.id);
        inUse = rebuilt;
        if (files.slot == kAntialiasProgramFiles.slot) programs.antialiasBroken = false;
        if (files.slot == kSpecularAntialiasProgramFiles.slot)
            programs.specularAntialiasBroken = false;
    }
    setSamplerUnits(programs);
    if (kept == 0)
        std::cout << "Shaders reloaded" << std::endl;
    else
        std::cout << "Shaders reloaded: " << kept << " of " << reloaded.size()
                  << " kept their previous version: " << keptNames << std::endl;
    return kept;
}
