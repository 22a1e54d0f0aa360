#!/usr/bin/env bash
# Installs the Debian packages Vantorrick needs (only those missing), then configures and builds
# it into build/. The runtime folder is build/run/. Safe to run again: it only does what is left.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VANTORRICK_BUILD_DIR:-$here/build}"

packages=(
  build-essential ccache clang cmake ninja-build pkg-config
  libglfw3-dev python3-glad libglm-dev libassimp-dev libstb-dev libgtest-dev libimgui-dev
  libgl1-mesa-dri xvfb xauth xdotool imagemagick fonts-dejavu-core
  renderdoccmd librenderdoc-dev python3-renderdoc apitrace ffmpeg
)

"$here/scripts/install-packages.sh" setup "${packages[@]}"

build_type="${VANTORRICK_BUILD_TYPE:-Release}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  $("$here/scripts/ccache-args.sh") ${VANTORRICK_CMAKE_ARGS:-}
cmake --build "$build"
