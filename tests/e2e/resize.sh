#!/usr/bin/env bash
# The real window resized, unmapped and mapped again: the demo keeps drawing its 1280x960 image
# from the lower-left corner whatever the window's size (white beyond it in a larger window, only
# the lower-left part in a smaller one), and Escape still ends it with status 0 and no output.
# There is no window manager on this display, so minimising is what a manager would do: unmap.
#
# The small window's picture is compared with the full one before it, so the camera must hold
# still: the tour is left with a tap of Q, then the focus goes to the root window and the pointer
# to a corner no window size here reaches. (Growing the window can still turn the free camera through
# the window library's cursor handling, so only shrinking is compared this way.) Frames take a
# second or more here, and a resized window shows its old content until the next frame: every
# picture waits for fresh frames.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/window.sh"

start_demo "$runDir" "$scratch/out.txt"

await_first_frame
leave_tour_still
[ "$(size_of full)" = "1280x960" ] || fail "picture is $(size_of full) before resizing"

# Smaller: the lower-left quarter of the picture, not the whole picture scaled down.
shrink_to_quarter
# The light moves and changes colour between the two pictures (by much when frames are slow, as
# under the sanitizers), so the match is judged against the other candidate, with a margin.
awk -v c="$cropped" -v s="$scaled" 'BEGIN { exit !(c < 0.8 * s) }' ||
  fail "small window: RMSE $cropped to the lower-left quarter, $scaled to the scaled picture"

# Larger: the image fills 1280x960 from the lower-left corner, the rest is the white clear colour.
resize_to 1500 1100
fresh_shot large
[ "$(size_of large)" = "1500x1100" ] || fail "picture is $(size_of large) in a 1500x1100 window"
all_white large 220x1100+1280+0 || fail "large window: not white right of x 1280"
all_white large 1500x140+0+0 || fail "large window: not white above the 960 bottom rows"
! all_white large 1x960+1279+140 || fail "large window: image column 1279 is blank"
! all_white large 1280x1+0+140 || fail "large window: image row 959 is blank"

# Back to the start size, minimised and restored: the demo keeps drawing frame after frame.
resize_to 1280 960
xdotool windowminimize "$windowId" 2>/dev/null
xdotool windowunmap --sync "$windowId"
sleep 3
kill -0 "$demoPid" 2>/dev/null || fail "the demo ended while unmapped"
xdotool windowmap --sync "$windowId"
fresh_shot restored
[ "$(size_of restored)" = "1280x960" ] || fail "picture is $(size_of restored) after restoring"
awk -v s="$(spread restored)" 'BEGIN { exit !(s > 0.02) }' || fail "restored window is flat"

xdotool windowfocus --sync "$windowId" 2>/dev/null || xdotool windowfocus "$windowId"
quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
[ ! -s "$scratch/out.txt" ] || { cat "$scratch/out.txt"; fail "the demo printed something"; }
echo "resize: ok"
