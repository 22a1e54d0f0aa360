#!/usr/bin/env bash
# Re-renders every committed picture after an intended visual change: the golden-frame references
# in tests/golden/reference/ and the README's frames in docs/: the tour stills, the overlay, the
# six views and the animated stretch of the tour. Look at them before committing.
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

# Looking inside a frame: the overlay (its corner, at full size so its text reads), the six views
# at one time, and four seconds of the tour across the switch from mirror to glass at 7 s.
./vantorrick-capture --overlay --out "$frames/overlay" 11
convert "$frames/overlay/tour-11.png" -crop 800x600+0+0 +repage -quality 90 \
  "$here/docs/overlay-11.jpg"
echo "refreshed $here/docs/overlay-11.jpg"
for view in final hdr bright blur shadow probe; do
  ./vantorrick-capture --view "$view" --out "$frames/$view" 11
  convert "$frames/$view/tour-11.png" -resize 426x320 -quality 85 "$here/docs/view-$view.jpg"
  echo "refreshed $here/docs/view-$view.jpg"
done
mapfile -t stretch < <(seq -f '%.1f' 5 0.1 8.9)
./vantorrick-capture --out "$frames/stretch" "${stretch[@]}"
stills=()
for t in "${stretch[@]}"; do stills+=("$frames/stretch/tour-$t.png"); done
convert -delay 10 -loop 0 "${stills[@]}" -resize 640x480 -quality 92 -define webp:method=6 \
  "$here/docs/tour.webp"
echo "refreshed $here/docs/tour.webp ($(du -h "$here/docs/tour.webp" | cut -f1))"
