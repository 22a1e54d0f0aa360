#!/usr/bin/env bash
# Mouse look after the window comes back: in free flight the window is unmapped and mapped again
# (what a window manager does on minimise and restore; there is none on this display) and given
# the focus, which captures the cursor again away from where mouse look last saw it. The first
# cursor event after that turns nothing; the next one turns as always.
#
# The camera's angles are read from the keyframe printout: Delete records the camera, Enter prints
# every keyframe as source, both in each frame they are held. The last yaw and pitch printed after
# each step are the camera's at that step.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

out="$scratch/out.txt"
printouts() { grep -c '^std::vector<float> yaws = ' "$out"; }
# The last value of the last printed list named $1.
last_of() {
  grep "^std::vector<float> $1 = " "$out" | tail -n 1 | sed 's/.*, *//; s/^.*{//; s/f};$//'
}

# Holds Delete and Enter until a new printout appears (frames take seconds here), then lets the
# demo see both keys up again; sets yaw and pitch to the last ones printed.
record() {
  local before waited=0
  before=$(printouts)
  xdotool keydown Delete keydown Return
  while [ "$(printouts)" -le "$before" ] && [ "$waited" -lt 240 ]; do
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended while recording ($1)"
    sleep 0.5; waited=$((waited + 1))
  done
  xdotool keyup Return keyup Delete
  [ "$(printouts)" -gt "$before" ] || fail "no keyframe printout ($1)"
  sleep 4
  yaw=$(last_of yaws)
  pitch=$(last_of pitches)
  echo "$1: yaw $yaw pitch $pitch"
}

# Moves the pointer inside the window and gives the demo frames to see it.
move_to() {
  xdotool mousemove --window "$windowId" "$1" "$2"
  sleep 6
}

start_demo "$runDir" "$out" --free
record "before"
yawBefore=$yaw pitchBefore=$pitch

xdotool windowunmap --sync "$windowId"
sleep 3
kill -0 "$demoPid" 2>/dev/null || fail "the demo ended while unmapped"
xdotool windowmap --sync "$windowId"
xdotool windowfocus --sync "$windowId" 2>/dev/null || xdotool windowfocus "$windowId"
sleep 4
move_to 100 100
record "first event after the window came back"
[ "$yaw" = "$yawBefore" ] && [ "$pitch" = "$pitchBefore" ] ||
  fail "the camera turned on the first cursor event after the window came back"

move_to 1100 800
record "the event after"
[ "$yaw" != "$yawBefore" ] || [ "$pitch" != "$pitchBefore" ] ||
  fail "the camera did not turn on a later cursor event"

quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "refocus: ok"
