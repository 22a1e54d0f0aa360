// Live shader reload. The replaced programs are deleted (GL keeps one that is current until it is
// no longer), so reloading again and again does not pile programs up.
#include "ProgramReload.h"

#include <iostream>
#include <string>

int reloadPrograms(Programs& programs) {
    int kept = 0;
    std::string keptNames;
    for (const ProgramFiles& files : kProgramFiles) {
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
    }
    setSamplerUnits(programs);
    if (kept == 0)
        std::cout << "Shaders reloaded" << std::endl;
    else
        std::cout << "Shaders reloaded: " << kept << " of " << kProgramCount
                  << " kept their previous version: " << keptNames << std::endl;
    return kept;
}
