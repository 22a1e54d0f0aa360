#!/usr/bin/env bash
# The real demo: one 1280x960 window named Vantorrick that Escape closes with status 0, a quiet
# start-up on the generated resources, work from its own folder (said in one line) when started
# from a folder without its files, a one-line hint on standard error when its own folder has none
# either, a setting the driver cannot give refused before any window, and the exact failure report
# when there is no display.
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

# Started from a folder that holds none of its files, the demo works from its own folder, which
# holds them, and says so in one line on standard error; it prints nothing else.
away="$scratch/elsewhere"
mkdir -p "$away"
(cd "$away" && exec timeout 300 "$runDir/vantorrick" --frames 1 >"$scratch/away.txt" \
  2>"$scratch/away-err.txt")
status=$?
[ "$status" -eq 0 ] || fail "exit status $status started away from its files"
[ ! -s "$scratch/away.txt" ] || { head "$scratch/away.txt"; fail "away, start-up printed something"; }
[ "$(cat "$scratch/away-err.txt")" = "vantorrick: no shader files and no resources/ in $away, \
the working directory; working from the executable's folder $runDir, which holds them" ] ||
  { cat "$scratch/away-err.txt"; fail "no one line saying it works from its own folder"; }

# When its own folder holds none either, it prints on standard output what it always prints for
# missing files, and adds one line on standard error saying where it looked and where to start it.
mkdir -p "$scratch/bare"
cp "$runDir/vantorrick" "$scratch/bare/"
(cd "$away" && exec timeout 300 "$scratch/bare/vantorrick" --frames 1 >"$scratch/away.txt" \
  2>"$scratch/away-err.txt")
status=$?
[ "$status" -eq 0 ] || fail "exit status $status with no files anywhere"
head -n 1 "$scratch/away.txt" | grep -qx 'ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ' ||
  { head "$scratch/away.txt"; fail "away from its files, not the loader's first message"; }
! grep -q 'vantorrick' "$scratch/away.txt" || fail "the demo's own line went to standard output"
[ "$(wc -l <"$scratch/away-err.txt")" -eq 1 ] &&
  grep -q "^vantorrick: no shader files and no resources/ in $away, .*build/run/" \
    "$scratch/away-err.txt" || { cat "$scratch/away-err.txt"; fail "no one-line hint on stderr"; }

# A setting this driver cannot give (anisotropic filtering, its extensions hidden from the driver)
# is refused with status 2 before the window is shown.
set +e
(cd "$runDir" && MESA_EXTENSION_OVERRIDE="-GL_EXT_texture_filter_anisotropic \
-GL_ARB_texture_filter_anisotropic" exec timeout 300 ./vantorrick --set anisotropy=4 --frames 1 \
  >"$scratch/aniso.txt" 2>"$scratch/aniso-err.txt") &
anisoPid=$!
shown=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantorrick$' 2>/dev/null)
wait "$anisoPid"
status=$?
set -e
[ "$status" -eq 2 ] || { cat "$scratch/aniso-err.txt"; fail "status $status for anisotropy here"; }
grep -qx 'vantorrick: anisotropy cannot be used here: .*' "$scratch/aniso-err.txt" ||
  { cat "$scratch/aniso-err.txt"; fail "the refusal of anisotropy is not one line"; }
[ -z "$shown" ] || fail "a window was shown before anisotropy was refused"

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
