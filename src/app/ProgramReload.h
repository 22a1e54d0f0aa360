// F5: the programs rebuilt from the files in the working folder while the demo runs.
#pragma once

#include "Programs.h"

// The file in the runtime folder that names the shaders/ folder it was built from.
inline const char* const kShaderSourceRecord = "shader-source-folder.txt";

// When the working folder's kShaderSourceRecord names a folder that exists, first makes each
// stage file again from it (refreshStageCopy), printing "Shader not copied from the source tree: "
// and the reason for one that cannot be, and "Shader kept as it is: NAME was edited in the runtime
// folder" (or "is a symbolic link") ", so changes to shaders/NAME are not applied" for a copy that
// is the user's and is compiled as it stands; then rebuilds every program of kProgramFiles, and the
// anti-aliasing program once its first use built or tried it, with the loader, which prints its usual messages for a broken file. A program that does not link is
// discarded and the one in use stays; the others replace theirs and get their fixed sampler units
// again (setSamplerUnits). Prints "Shaders reloaded", or "Shaders reloaded: N of <programs rebuilt>
// kept their previous version: " and the names of those N programs, in start-up order and separated
// by ", "; returns N.
int reloadPrograms(Programs& programs);
