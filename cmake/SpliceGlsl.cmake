# Copies one GLSL stage file to the runtime folder, replacing each line `#include "NAME"` with the
# text of NAME, relative to the stage's folder. The runtime folder gets one plain file per stage;
# the shared text lives once in the source tree.
# Usage: cmake -DSOURCE=stage.fs -DTARGET=run/stage.fs -P SpliceGlsl.cmake
file(READ "${SOURCE}" text)
get_filename_component(folder "${SOURCE}" DIRECTORY)
string(REGEX MATCHALL "#include \"[^\"\n]+\"\n" includes "${text}")
foreach(line ${includes})
  string(REGEX REPLACE "#include \"([^\"\n]+)\"\n" "\\1" name "${line}")
  if(NOT EXISTS "${folder}/${name}")
    message(FATAL_ERROR "${SOURCE}: no shared GLSL file ${name}")
  endif()
  file(READ "${folder}/${name}" shared)
  string(REPLACE "${line}" "${shared}" text "${text}")
endforeach()
file(WRITE "${TARGET}.tmp" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TARGET}.tmp" "${TARGET}")
file(REMOVE "${TARGET}.tmp")
