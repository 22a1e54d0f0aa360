#!/usr/bin/env bash
# A frame opened in apitrace: a trace of the demo for three frames shows, in each frame, the
# passes of the pass table as top-level debug groups in frame order (but anti-aliasing, which is
# off and opens none), and glretrace replays the trace without an error.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
here=$(cd "$(dirname "$0")" && pwd)

(cd "$runDir" && exec timeout 600 apitrace trace -o "$scratch/demo.trace" ./vantorrick --frames 3 \
  >"$scratch/trace.txt" 2>&1) || { cat "$scratch/trace.txt"; fail "apitrace could not trace the demo"; }

expected=$(grep -o '{Pass::[A-Za-z]*, "[^"]*"}' "$here/../../Include/FramePasses.h" |
  sed 's/.*"\(.*\)"}/\1/' | grep -vx antialias | paste -sd' ')
# One line per frame: the groups opened at the top of the stack between two swaps.
apitrace dump "$scratch/demo.trace" | awk '
  /glPushDebugGroup\(/ { if (depth++ == 0) { match($0, /message = "[^"]*"/);
                                             frame = frame " " substr($0, RSTART + 11, RLENGTH - 12) } }
  /glPopDebugGroup\(/  { depth-- }
  /SwapBuffers\(/      { if (frame != "") print substr(frame, 2); frame = "" }' >"$scratch/frames.txt"
[ "$(wc -l <"$scratch/frames.txt")" -eq 3 ] ||
  { cat "$scratch/frames.txt"; fail "not three frames of groups in the trace"; }
while read -r frame; do
  [ "$frame" = "$expected" ] || fail "a frame's groups are \"$frame\", expected \"$expected\""
done <"$scratch/frames.txt"

timeout 600 glretrace -b "$scratch/demo.trace" >"$scratch/retrace.txt" 2>&1 ||
  { cat "$scratch/retrace.txt"; fail "glretrace failed"; }
! grep -i 'error' "$scratch/retrace.txt" || fail "glretrace reported an error"
echo "apitrace: ok"
