#!/usr/bin/env bash
# Re-renders every committed picture after an intended visual change: the golden-frame references
# in tests/golden/reference/ and the README's frames in docs/. Look at them before committing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
build="${VANTORRICK_BUILD_DIR:-$here/build}"
export LIBGL_ALWAYS_SOFTWARE=1

cd "$build/run"
VANTORRICK_REFRESH_GOLDEN=1 xvfb-run -a -s "$(<"$here/scripts/xvfb-server-args")" \
  ../tests/test_golden --gtest_brief=1
echo "refreshed $here/tests/golden/reference/"

frames="$build/pictures"
rm -rf "$frames"
times=(3 11 17.28 30 64.8)
./vantorrick-capture --out "$frames" "${times[@]}"
for t in "${times[@]}"; do
  convert "$frames/tour-$t.png" -resize 640x480 -quality 85 "$here/docs/tour-$t.jpg"
  echo "refreshed $here/docs/tour-$t.jpg"
done
