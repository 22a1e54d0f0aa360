# Every library by its pkg-config name first (Debian's packages, or a cross-compilation prefix
# given by PKG_CONFIG_LIBDIR), else by its CMake package, each behind one interface target the
# rest of the build links: vantorrick_glfw, vantorrick_assimp, vantorrick_imgui, vantorrick_glm,
# vantorrick_stb and glad. Under vcpkg's toolchain only its CMake packages are asked, so that a
# library another package manager also installed is never mixed with vcpkg's builds.
find_package(PkgConfig QUIET)
find_package(OpenGL REQUIRED)
if(VCPKG_TOOLCHAIN)
  set(PKG_CONFIG_FOUND FALSE)
endif()

# pcName by pkg-config, else package by CMake with packageTarget (and then <target>_BY_PACKAGE
# set); linked by target.
function(vantorrick_dependency target pcName package packageTarget)
  add_library(${target} INTERFACE)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${target}_pc QUIET IMPORTED_TARGET ${pcName})
    if(${target}_pc_FOUND)
      target_link_libraries(${target} INTERFACE PkgConfig::${target}_pc)
      return()
    endif()
  endif()
  find_package(${package} CONFIG REQUIRED)
  target_link_libraries(${target} INTERFACE ${packageTarget})
  set(${target}_BY_PACKAGE TRUE PARENT_SCOPE)
endfunction()

vantorrick_dependency(vantorrick_glfw glfw3 glfw3 glfw)
vantorrick_dependency(vantorrick_assimp assimp assimp assimp::assimp)
vantorrick_dependency(vantorrick_imgui imgui imgui imgui::imgui)
# The code names the back ends as Dear ImGui's source tree and Debian place them, under
# backends/; vcpkg's port puts them beside imgui.h, so two forwarding headers bridge the gap.
if(vantorrick_imgui_BY_PACKAGE)
  set(imguiBridge ${CMAKE_BINARY_DIR}/imgui-backends)
  foreach(backend imgui_impl_glfw imgui_impl_opengl3)
    file(WRITE ${imguiBridge}/backends/${backend}.h "#pragma once\n#include <${backend}.h>\n")
  endforeach()
  target_include_directories(vantorrick_imgui INTERFACE ${imguiBridge})
endif()
vantorrick_dependency(vantorrick_glm glm glm glm::glm)

# stb's image headers only: the library compiles the decoder and encoder itself (StbImage.cpp),
# so none of a package's compiled stb is linked. vcpkg's stb port has no package file; its
# headers lie on the include path.
add_library(vantorrick_stb INTERFACE)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(vantorrick_stb_pc QUIET stb)
endif()
if(vantorrick_stb_pc_FOUND)
  set(stbIncludeDirs ${vantorrick_stb_pc_INCLUDE_DIRS})
else()
  find_path(stbIncludeDirs stb_image.h PATH_SUFFIXES stb REQUIRED)
endif()
# Third-party code: its warnings are kept out of ours.
target_include_directories(vantorrick_stb SYSTEM INTERFACE ${stbIncludeDirs})

# The GL loader for OpenGL 3.3 core. A glad package is taken where one is installed (vcpkg's port,
# glad 1, with its gl-api-33 and extensions features): a forwarding header gives its loader call
# the name and result that glad 2 gives it, which the code calls. Elsewhere glad 2's generator
# (Debian's python3-glad) writes the loader into the build tree at configure time; it is never
# committed.
find_package(glad CONFIG QUIET)
if(glad_FOUND)
  add_library(glad INTERFACE)
  target_link_libraries(glad INTERFACE glad::glad)
  set(gladBridge ${CMAKE_BINARY_DIR}/glad-bridge)
  file(WRITE ${gladBridge}/glad/gl.h [=[
#pragma once
// glad 1's header and loader, under glad 2's names: the loader call returns the GL version loaded
// as major * 10000 + minor, 0 on failure.
#include <glad/glad.h>

typedef void (*GLADapiproc)(void);
typedef GLADapiproc (*GLADloadfunc)(const char* name);

inline int gladLoadGL(GLADloadfunc load) {
    if (!gladLoadGLLoader(reinterpret_cast<GLADloadproc>(load))) return 0;
    return GLVersion.major * 10000 + GLVersion.minor;
}
]=])
  target_include_directories(glad INTERFACE ${gladBridge})
else()
  find_program(GLAD_GENERATOR glad REQUIRED)
  set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad)
  if(NOT EXISTS ${GLAD_DIR}/src/gl.c)
    execute_process(
      COMMAND ${GLAD_GENERATOR} --api gl:core=3.3 --out-path ${GLAD_DIR} --reproducible c
      RESULT_VARIABLE gladResult OUTPUT_QUIET ERROR_QUIET)
    if(NOT gladResult EQUAL 0 OR NOT EXISTS ${GLAD_DIR}/src/gl.c)
      message(FATAL_ERROR "glad could not generate the OpenGL 3.3 core loader")
    endif()
  endif()
  add_library(glad STATIC ${GLAD_DIR}/src/gl.c)
  target_include_directories(glad PUBLIC ${GLAD_DIR}/include)
  set_target_properties(glad PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
