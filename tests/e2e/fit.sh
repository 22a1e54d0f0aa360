#!/usr/bin/env bash
# present=fit in the real window: the whole frame scaled into the window with its aspect kept, and
# a window no larger than a small screen, 4:3, when present=fit is given at start.
# A smaller window shows the whole picture scaled down (not its lower-left part, as present=fixed
# does); a wider one shows it centred between black bars; Escape ends it with status 0 and no
# output.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/window.sh"

# Largest channel value of a region, 0 when it is all black.
all_black() {
  awk -v m="$(convert "$scratch/$1.png" -crop "$2" +repage -format '%[fx:maxima]' info:)" \
    'BEGIN { exit !(m <= 0.0001) }'
}

start_demo "$runDir" "$scratch/out.txt" --set present=fit
await_first_frame
leave_tour_still
[ "$(size_of full)" = "1280x960" ] || fail "picture is $(size_of full) before resizing"

shrink_to_quarter
awk -v c="$cropped" -v s="$scaled" 'BEGIN { exit !(s < 0.8 * c) }' ||
  fail "small window: RMSE $scaled to the scaled picture, $cropped to the lower-left quarter"

# 1500x1100: the frame 1467x1100 from x 16, black bars of 16 and 17 columns beside it.
resize_to 1500 1100
fresh_shot wide
[ "$(size_of wide)" = "1500x1100" ] || fail "picture is $(size_of wide) in a 1500x1100 window"
all_black wide 16x1100+0+0 || fail "wide window: no black bar left of the frame"
all_black wide 17x1100+1483+0 || fail "wide window: no black bar right of the frame"
! all_black wide 1x1100+17+0 || fail "wide window: the frame's first column is black"
! all_black wide 1x1100+1482+0 || fail "wide window: the frame's last column is black"
! all_black wide 1467x1+16+0 || fail "wide window: the frame's top row is black"

xdotool windowfocus --sync "$windowId" 2>/dev/null || xdotool windowfocus "$windowId"
quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
[ ! -s "$scratch/out.txt" ] || { cat "$scratch/out.txt"; fail "the demo printed something"; }
# On a screen smaller than the frame, present=fit alone opens a window the screen can hold, 4:3:
# on a private 800x600 server, a window of 800x600.
cat >"$scratch/small.sh" <<'EOF'
set -u
(cd "$1" && exec ./vantorrick --set present=fit >"$2/small-out.txt" 2>&1) &
pid=$!
id=$(timeout 120 xdotool search --sync --onlyvisible --name '^Vantorrick$' | head -n 1)
xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}' >"$2/small-geometry.txt"
xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
sleep 2
xdotool key Escape
for _ in $(seq 1 120); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
kill -9 "$pid" 2>/dev/null
wait "$pid"
EOF
xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash "$scratch/small.sh" "$runDir" "$scratch" ||
  fail "the demo on an 800x600 screen ended with status $?"
[ "$(cat "$scratch/small-geometry.txt")" = "800x600" ] ||
  fail "present=fit on an 800x600 screen opened a $(cat "$scratch/small-geometry.txt") window"
echo "fit: ok"
