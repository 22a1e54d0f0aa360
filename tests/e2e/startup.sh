#!/usr/bin/env bash
# The real demo: one 1280x960 window named Vantorrick that Escape closes with status 0, a quiet
# start-up on the generated resources, a one-line hint on standard error when started away from
# them, and the exact failure report when there is no display.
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

# Started away from its files, the demo prints on standard output what it always prints for
# missing files, and adds one line on standard error saying where it looked and where to start it.
away="$scratch/elsewhere"
mkdir -p "$away"
(cd "$away" && exec timeout 300 "$runDir/vantorrick" --frames 1 >"$scratch/away.txt" \
  2>"$scratch/away-err.txt")
status=$?
[ "$status" -eq 0 ] || fail "exit status $status started away from its files"
head -n 1 "$scratch/away.txt" | grep -qx 'ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ' ||
  { head "$scratch/away.txt"; fail "away from its files, not the loader's first message"; }
! grep -q 'vantorrick' "$scratch/away.txt" || fail "the demo's own line went to standard output"
[ "$(wc -l <"$scratch/away-err.txt")" -eq 1 ] &&
  grep -q "^vantorrick: no shader files and no resources/ in $away, .*build/run/" \
    "$scratch/away-err.txt" || { cat "$scratch/away-err.txt"; fail "no one-line hint on stderr"; }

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
