# Every library by its pkg-config name first (Debian's packages, or a cross-compilation prefix
# given by PKG_CONFIG_LIBDIR), else by its CMake package (vcpkg's ports), each behind one
# interface target the rest of the build links: vantorrick_glfw, vantorrick_assimp,
# vantorrick_imgui, vantorrick_glm and vantorrick_stb.
find_package(PkgConfig QUIET)
find_package(OpenGL REQUIRED)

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
