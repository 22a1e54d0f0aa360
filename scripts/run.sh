#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts the demo from its runtime folder.
# Without a display it plays the demo on Xvfb for a while, saves screenshots of the tour into
# build/screenshots/, closes it with a tap of Escape and reports its exit status.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# VANTORRICK_HEADLESS marks this script's own second run on Xvfb, after the set-up.
[ -n "${VANTORRICK_HEADLESS:-}" ] || "$here/scripts/setup.sh"
build="${VANTORRICK_BUILD_DIR:-$here/build}"
runDir="$build/run"

if [ -z "${VANTORRICK_HEADLESS:-}" ] && [ -n "${DISPLAY:-}" ] &&
  xdotool getdisplaygeometry >/dev/null 2>&1; then
  cd "$runDir"
  set +e
  ./vantorrick
  status=$?
  echo "vantorrick exited with status $status"
  exit "$status"
fi

if [ -z "${VANTORRICK_HEADLESS:-}" ]; then
  export VANTORRICK_HEADLESS=1
  echo "run: no display; playing the demo on Xvfb"
  exec xvfb-run -a -s "$(<"$here/scripts/xvfb-server-args")" bash "$0" "$@"
fi

export LIBGL_ALWAYS_SOFTWARE=1
shots="$build/screenshots"
# Only this script's own pictures go; the demo's F12 screenshots share the folder.
rm -f "$shots"/screenshot-*.png
mkdir -p "$shots"
(cd "$runDir" && exec ./vantorrick) &
pid=$!
window=$(timeout 120 xdotool search --sync --name '^Vantorrick$' | head -n 1)
for i in 1 2 3 4 5 6; do
  sleep 5
  import -window "$window" "$shots/screenshot-$i.png"
  echo "run: saved $shots/screenshot-$i.png"
done
# The next frame sees the tap, however long a frame takes.
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid"
  echo "run: the demo did not end on Escape within two minutes; screenshots are in $shots"
  exit 1
fi
set +e
wait "$pid"
status=$?
echo "vantorrick exited with status $status; screenshots are in $shots"
exit "$status"
