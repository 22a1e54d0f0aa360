#!/usr/bin/env bash
# The settings panel in the real window, worked with the real mouse: F3 opens it in the top-right
# corner and changes nothing outside it; a press on the exposure slider brightens the frame;
# hovering a setting's name shows its meaning; a value typed after a Ctrl+click takes effect, the
# demo's keys resting while it is typed; F3
# closes it and the frame stays put; the first cursor event after that does not turn the camera,
# the next one does; Escape ends with 0, having printed only the screenshots' lines.
#
# The demo flies free with the light held still, so that nothing but the mouse and the panel
# changes the frame, and screenshots (F12, support/screenshots.sh) of the same view are equal.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/screenshots.sh"
source "$(dirname "$0")/support/panel.sh"

scratch_runtime "$runDir"
out="$scratch/out.txt"

# The panel is 530 pixels wide, 10 from the window's top and right edges; left of it the frame.
outside=740x960+0+0
panelRegion=530x300+740+10
# The exposure slider's middle: sliders are 180 wide from the content's left edge, 8 in.
sliderX=$((740 + 8 + 180 * 2 / 5))
sliderY=$(panel_row_y exposure)

# How many pixels of region $3 differ between pictures $1 and $2.
differing() {
  local count
  count=$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1)
  [[ $count =~ ^[0-9.e+]+$ ]] || fail "compare of $1 and $2 failed: $count"
  awk -v count="$count" 'BEGIN { printf "%d", count }'
}
# The mean grey level of region $2 of picture $1, 0 to 1000.
mean() {
  convert "$1[$2]" -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}

start_demo "$run" "$out" --free --set light-animation=off --set light-color-animation=off

# Mouse look running before the panel opens: the first event sets where it starts, the second
# turns the camera a little.
step
xdotool mousemove_relative -- 3 0
step
xdotool mousemove_relative -- 3 0
step
before=$shot

step F3
opened=$shot
[ "$(differing "$before" "$opened" "$outside")" -eq 0 ] ||
  fail "opening the panel changed the frame outside it"
[ "$(differing "$before" "$opened" "$panelRegion")" -gt 10000 ] || fail "no panel after F3"

# The mouse moves over the frame and the panel, which turns nothing; then a press on the slider
# sets the exposure where it was pressed.
xdotool mousemove --window "$windowId" 100 800
sleep "$settle"
xdotool mousemove --window "$windowId" "$sliderX" "$sliderY"
sleep "$settle"
step
[ "$(differing "$opened" "$shot" "$outside")" -eq 0 ] || fail "the mouse turned the camera"
xdotool mousedown 1
step
xdotool mouseup 1
sleep "$settle"
step
brighter=$shot
[ "$(mean "$brighter" "$outside")" -gt "$(($(mean "$opened" "$outside") * 3 / 2))" ] ||
  fail "a press on the exposure slider at $sliderX,$sliderY did not brighten the frame"

# Hovering a setting's name shows its meaning: a tooltip beside the pointer, over rows that are
# otherwise still (the window itself, since a screenshot lays the panel out without the mouse).
nameX=$((740 + 8 + 180 + 4 + 20))
tooltipRegion=300x40+$((nameX + 8))+$((sliderY + 8))
xdotool mousemove --window "$windowId" 100 800
sleep "$settle"
import -window "$windowId" "$scratch/away.png" || fail "no picture of the window"
xdotool mousemove --window "$windowId" "$nameX" "$sliderY"
sleep "$settle"
import -window "$windowId" "$scratch/hover.png" || fail "no picture of the window"
[ "$(differing "$scratch/away.png" "$scratch/hover.png" "$tooltipRegion")" -gt 500 ] ||
  fail "hovering the name of exposure showed no tooltip"

# A typed value: Ctrl+click on the slider (held for a frame), then the number and a tap of Enter.
# While the value is typed the demo's keys rest: the Enter that takes it prints no recorded tour,
# although the demo flies free.
xdotool mousemove --window "$windowId" "$sliderX" "$sliderY"
sleep "$settle"
xdotool keydown ctrl mousedown 1
sleep "$settle"
xdotool mouseup 1 keyup ctrl
sleep "$settle"
xdotool type --delay 300 0.2
sleep "$settle"
xdotool key Return
sleep "$settle"
step
typed=$shot
[ "$(mean "$typed" "$outside")" -lt "$(($(mean "$brighter" "$outside") / 3))" ] ||
  fail "exposure typed as 0.2 did not darken the frame"

step F3
closed=$shot
[ "$(differing "$typed" "$closed" "$outside")" -eq 0 ] ||
  fail "closing the panel changed the frame outside it"
[ "$(differing "$typed" "$closed" "$panelRegion")" -gt 10000 ] || fail "F3 left the panel open"

xdotool mousemove_relative -- 5 3
sleep "$settle"
step
[ "$(differing "$closed" "$shot" 1280x960+0+0)" -eq 0 ] ||
  fail "the first cursor event after closing the panel turned the camera"
xdotool mousemove_relative -- 40 0
sleep "$settle"
step
[ "$(differing "$closed" "$shot" 1280x960+0+0)" -gt 10000 ] ||
  fail "mouse look did not resume after closing the panel"

quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
unexpected=$(grep -v '^Screenshot saved: ' "$out" || true)
[ -z "$unexpected" ] || { cat "$out"; fail "unexpected output: $unexpected"; }
echo "panel: ok ($(saved_count) screenshots)"
