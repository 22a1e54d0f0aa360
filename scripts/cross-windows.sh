#!/usr/bin/env bash
# Builds the Windows programs with MinGW-w64 into build-windows/run/, laid out as build/run/.
# GLFW, Assimp (its OBJ and glTF 2.0 importers) and Dear ImGui come from Debian's source packages, built
# for Windows once; the source lists for them are a private copy of the machine's own, so its apt
# configuration stays as it is. They are kept outside the clone, under
# ${VANTORRICK_DEPS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vantorrick/windows-deps}, so that each
# machine builds them once for all its clones.
# GLM, stb, utfcpp and RenderDoc's in-application API are header-only and come from the host's
# packages. Everything links statically, so the programs start from their folder alone.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="${VANTORRICK_WINDOWS_BUILD_DIR:-$here/build-windows}"
deps="${VANTORRICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorrick/windows-deps}"
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix="$deps/prefix"
triple=x86_64-w64-mingw32

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev python3-glad
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  libglm-dev libstb-dev libutfcpp-dev libminizip-dev librenderdoc-dev
)
"$here/scripts/install-packages.sh" cross-windows "${packages[@]}"

# A CMake toolchain for the cross compiler; the prefix is where the dependencies are found.
toolchain="$deps/mingw-w64.cmake"
cat > "$toolchain" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} $prefix/lib/pkgconfig)
TOOLCHAIN

# The machine's deb lines turned into deb-src lines, with apt's state kept in the cache.
aptdir="$deps/apt"
apt_options=()
private_apt() {
  mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  : > "$aptdir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
      >> "$aptdir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$aptdir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$aptdir/sources.list.d/$(basename "$f")"
  done
  apt_options=(-o "Dir::Etc::SourceList=$aptdir/sources.list"
    -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
    -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
    -o "Dir::State::Status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root")
  apt-get "${apt_options[@]}" update -q >/dev/null
}

# Unpacks a source package once into $deps/src/<name>; prints its folder.
source_package() {
  local name=$1
  mkdir -p "$deps/src"
  local found
  found=$(find "$deps/src" -maxdepth 1 -type d -name "$name-*" | head -n 1)
  if [ -z "$found" ]; then
    [ "${#apt_options[@]}" -gt 0 ] || private_apt >&2
    (cd "$deps/src" && apt-get "${apt_options[@]}" source -q "$name" >&2)
    found=$(find "$deps/src" -maxdepth 1 -type d -name "$name-*" | head -n 1)
  fi
  echo "$found"
}

cross_cmake() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" >/dev/null
  cmake --install "$build" >/dev/null
}

if [ ! -f "$prefix/lib/libglfw3.a" ]; then
  echo "cross-windows: building GLFW for Windows"
  glfw=$(source_package glfw3)
  cross_cmake "$glfw" "$deps/build/glfw" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF \
    -DGLFW_BUILD_DOCS=OFF
fi

# Header-only libraries from the host's packages, where the cross build looks for headers.
# Assimp compiles its zip reader against minizip's headers, which Debian's Assimp source does not
# carry; neither importer calls that reader, so no minizip library is linked.
if [ ! -f "$prefix/lib/pkgconfig/stb.pc" ]; then
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp -r /usr/include/glm /usr/include/stb /usr/include/minizip "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
Name: minizip
Description: zip archive reading (headers)
Version: 1.1
Cflags: -I\${prefix}/include/minizip
PC
  cat > "$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: single-file image libraries (headers)
Version: 0.0
Cflags: -I\${prefix}/include/stb
PC
  cat > "$prefix/lib/pkgconfig/glm.pc" <<PC
prefix=$prefix
Name: glm
Description: OpenGL Mathematics (headers)
Version: 0.9.9.8
Cflags: -I\${prefix}/include
PC
fi

# RenderDoc's in-application API is one header; the library itself is found at run time.
if [ ! -f "$prefix/include/renderdoc_app.h" ]; then
  mkdir -p "$prefix/include"
  cp /usr/include/renderdoc_app.h "$prefix/include/"
fi

# The importers built; a cached library built with others is built again.
assimpImporters="OBJ GLTF"
if [ ! -f "$prefix/lib/libassimp.a" ] ||
    [ "$(cat "$prefix/lib/assimp-importers" 2>/dev/null)" != "$assimpImporters" ]; then
  echo "cross-windows: building Assimp (OBJ and glTF 2.0 importers) for Windows"
  assimp=$(source_package assimp)
  # Debian's patches ask for its system Draco unconditionally; glTF reads Draco-compressed meshes
  # only when ASSIMP_BUILD_DRACO is on, which it is not, so an empty package stands in for it.
  # glTF's JSON reader, RapidJSON, is in the source's contrib/.
  mkdir -p "$deps/no-draco"
  : > "$deps/no-draco/dracoConfig.cmake"
  rm -rf "$deps/build/assimp"
  cross_cmake "$assimp" "$deps/build/assimp" -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_NO_EXPORT=ON \
    -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
    -DASSIMP_BUILD_GLTF_IMPORTER=ON \
    -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
    -DASSIMP_BUILD_DOCS=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_IGNORE_GIT_HASH=ON \
    -DASSIMP_INSTALL_PDB=OFF -DASSIMP_LIBRARY_SUFFIX= -Ddraco_DIR="$deps/no-draco" \
    "-DCMAKE_CXX_FLAGS=-isystem /usr/include/utf8cpp -isystem $prefix/include"
  echo "$assimpImporters" > "$prefix/lib/assimp-importers"
fi

if [ ! -f "$prefix/lib/libimgui.a" ]; then
  echo "cross-windows: building Dear ImGui for Windows"
  imgui=$(source_package imgui)
  objects="$deps/build/imgui"
  mkdir -p "$objects" "$prefix/include/imgui/backends"
  for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
      backends/imgui_impl_glfw.cpp backends/imgui_impl_opengl3.cpp; do
    $triple-g++-posix -O2 -w -std=c++17 -c "$imgui/$file" -o "$objects/$(basename "$file" .cpp).o" \
      -I"$imgui" -I"$prefix/include"
  done
  rm -f "$prefix/lib/libimgui.a"
  $triple-ar rcs "$prefix/lib/libimgui.a" "$objects"/*.o
  cp "$imgui"/*.h "$prefix/include/imgui/"
  cp "$imgui"/backends/imgui_impl_glfw.h "$imgui"/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
  cat > "$prefix/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
Name: imgui
Description: Dear ImGui with the GLFW and OpenGL 3 back ends
Version: 1.86
Requires: glfw3
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui
PC
fi

# The programs link everything statically, so each library's private needs join its own.
for pc in "$prefix"/lib/pkgconfig/*.pc; do
  private=$(sed -n 's/^Libs.private:[[:space:]]*//p' "$pc")
  [ -n "$private" ] || continue
  sed -i -e '/^Libs.private:/d' -e "s|^Libs:.*|& $private|" "$pc"
done

echo "cross-windows: building Vantorrick for Windows into $out/run"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_EXE_LINKER_FLAGS=-static \
  $("$here/scripts/ccache-args.sh") ${VANTORRICK_WINDOWS_CMAKE_ARGS:-} >/dev/null
cmake --build "$out"
