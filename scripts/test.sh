#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs the whole suite with ctest. Without
# a display the suite runs on Xvfb. VANTORRICK_SANITIZE=1 builds and tests with ASan and UBSan in
# build-sanitize/ instead.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "${VANTORRICK_SANITIZE:-0}" = "1" ]; then
  export VANTORRICK_BUILD_DIR="$here/build-sanitize"
  export VANTORRICK_BUILD_TYPE=RelWithDebInfo
  export VANTORRICK_CMAKE_ARGS="-DVANTORRICK_SANITIZE=ON"
  # For the tools the build itself runs (the asset generator, test discovery); ctest gives the
  # tests the same settings. The GL driver keeps allocations for the process's life.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
"$here/scripts/setup.sh"
build="${VANTORRICK_BUILD_DIR:-$here/build}"

export LIBGL_ALWAYS_SOFTWARE=1
cd "$build"
if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  ctest --output-on-failure -j2 "$@"
else
  xvfb-run -a -s "$(<"$here/scripts/xvfb-server-args")" ctest --output-on-failure -j2 "$@"
fi
