#!/usr/bin/env bash
# Builds Vantorrick the ways Windows and macOS users build it, as far as Linux can, and checks
# each against the programs of build/run/ (scripts/setup.sh) by the capture tool's frame at 11 s:
#   - packages: GLFW, Assimp and GLM found by their CMake package configs with pkg-config off;
#     Dear ImGui and stb from a stand-in prefix laid out as vcpkg's ports lay them out (the
#     target imgui::imgui with its GLFW and OpenGL 3 back ends beside imgui.h, stb's headers in
#     include/); the test suite off and GoogleTest hidden. Into build-packages/.
#   - multi-config: CMake's Ninja Multi-Config generator, Debug and Release, each configuration's
#     capture tool run from its own runtime folder, run/<configuration>/. Into build-multi/.
#   - forward-compatible: build/run's capture tool in the forward-compatible context macOS gives.
# Only what each check runs is built. Each prints how long it took.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linuxRun="${VANTORRICK_BUILD_DIR:-$here/build}/run"
[ -x "$linuxRun/vantorrick-capture" ] ||
  { echo "check-builds: no $linuxRun/vantorrick-capture" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1
launcher=$("$here/scripts/ccache-args.sh")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-builds: FAIL: $*" >&2; exit 1; }
started=$SECONDS
passed() {
  echo "check-builds: ok: $* ($((SECONDS - started)) s)"
  started=$SECONDS
}

# Capture tool $1's frame at 11 s (extra environment in $3...) must be build/run's, pixel for
# pixel; $2 names it in messages.
"$linuxRun/vantorrick-capture" --quiet --out "$scratch/linux" 11 >/dev/null
same_frame_as_linux() {
  local capture=$1 name=$2 out="$scratch/$2"
  shift 2
  env "$@" "$capture" --quiet --out "$out" 11 >"$scratch/capture.txt" 2>&1 ||
    { cat "$scratch/capture.txt"; fail "$name: the capture tool ended with an error"; }
  compare -metric AE "$scratch/linux/tour-11.png" "$out/tour-11.png" null: 2>"$scratch/ae.txt" ||
    fail "$name: the frame at 11 s differs from build/run's in $(cat "$scratch/ae.txt") pixels"
}

# The stand-in prefix: Debian's Dear ImGui (built with both back ends) and stb headers, under the
# names and layout vcpkg gives them.
packages="$here/build-packages"
standIn="$packages/stand-in"
imguiLib="$(pkg-config --variable=libdir imgui)/libimgui.a"
stbLib="$(pkg-config --variable=libdir stb)/libstb.so"
rm -rf "$standIn"
mkdir -p "$standIn/include" "$standIn/share/imgui"
cp /usr/include/imgui/*.h /usr/include/imgui/backends/imgui_impl_glfw.h \
  /usr/include/imgui/backends/imgui_impl_opengl3*.h /usr/include/stb/*.h "$standIn/include/"
cat > "$standIn/share/imgui/imgui-config.cmake" <<CMAKE
include(CMakeFindDependencyMacro)
find_dependency(glfw3 CONFIG)
if(NOT TARGET imgui::imgui)
  add_library(imgui::imgui STATIC IMPORTED)
  set_target_properties(imgui::imgui PROPERTIES
    IMPORTED_LOCATION "$imguiLib"
    INTERFACE_INCLUDE_DIRECTORIES "$standIn/include"
    INTERFACE_LINK_LIBRARIES "glfw;$stbLib")
endif()
CMAKE
cmake -S "$here" -B "$packages" -G Ninja -DCMAKE_BUILD_TYPE=Release $launcher \
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DBUILD_TESTING=OFF -DCMAKE_PREFIX_PATH="$standIn" --no-warn-unused-cli \
  >"$scratch/configure.txt" ||
  { cat "$scratch/configure.txt"; fail "packages: configure"; }
grep -q "imgui-backends" "$packages/build.ninja" ||
  fail "packages: Dear ImGui was not found as vcpkg's"
nice cmake --build "$packages" >"$scratch/build.txt" ||
  { tail -n 30 "$scratch/build.txt"; fail "packages: build"; }
same_frame_as_linux "$packages/run/vantorrick-capture" packages
passed "packages: GLFW, Assimp, GLM, Dear ImGui and stb by CMake packages, no tests;" \
  "the frame at 11 s is Linux's"

multi="$here/build-multi"
cmake -S "$here" -B "$multi" -G "Ninja Multi-Config" $launcher >"$scratch/configure.txt" ||
  { cat "$scratch/configure.txt"; fail "multi-config: configure"; }
for config in Debug Release; do
  nice cmake --build "$multi" --config "$config" \
    --target vantorrick-capture runtime_shaders runtime_assets >"$scratch/build.txt" ||
    { tail -n 30 "$scratch/build.txt"; fail "multi-config: $config build"; }
  same_frame_as_linux "$multi/run/$config/vantorrick-capture" "multi-$config"
  passed "multi-config: $config's capture tool, from run/$config/, draws Linux's frame at 11 s"
done

same_frame_as_linux "$linuxRun/vantorrick-capture" forward-compatible \
  VANTORRICK_GL_FORWARD_COMPATIBLE=1
passed "forward-compatible: the frame at 11 s is the usual one"
