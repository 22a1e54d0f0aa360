#!/usr/bin/env bash
# The real demo: one 1280x960 window named Vantorrick that Escape closes with status 0, a quiet
# start-up on the generated resources, and the exact failure report when there is no display.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

start_demo "$runDir" "$scratch/out.txt"
geometry=$(xdotool getwindowgeometry "$windowId" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1280x960" ] || fail "window geometry is $geometry, expected 1280x960"
sleep 3
import -window root "$scratch/shot.png" || fail "no screenshot"
quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
[ ! -s "$scratch/out.txt" ] || { cat "$scratch/out.txt"; fail "start-up printed something"; }

# Without a display the window library cannot start: its message, an empty line, status -1.
set +e
(cd "$runDir" &&
  env -u DISPLAY -u WAYLAND_DISPLAY ./vantorrick >"$scratch/nodisplay.txt" 2>/dev/null)
status=$?
set -e
[ "$status" -eq 255 ] || fail "exit status $status without a display, expected 255"
printf 'Failed to initialize GLFW\n\n' | cmp -s - "$scratch/nodisplay.txt" ||
  { cat -A "$scratch/nodisplay.txt"; fail "unexpected output without a display"; }
echo "startup: ok"
