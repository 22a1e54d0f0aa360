#!/usr/bin/env bash
# Taps of a few milliseconds in the real window, where a frame takes a third of a second or more:
# each acts exactly once, one a frame in the order made. Three F12 taps sent at once save three
# screenshots; Q, three Delete taps and Enter print a tour of exactly three keyframes, also when
# the three Delete taps and Enter are sent at once; an F1 tap shows the overlay, and a click as short on a
# radio button of the settings panel hides it again; one Escape tap ends the demo with status 0.
# Standard output holds nothing but those lines.
#
# The composite is a constant colour (a scratch runtime folder with its own BloomShader.fs), so
# that the overlay is all a screenshot shows beside it. A screenshot marks that a frame has run:
# each tap goes in with F12, and the next waits for its screenshot.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/screenshots.sh"
source "$(dirname "$0")/support/panel.sh"

scratch_runtime "$runDir"
out="$scratch/out.txt"
printf '%s\n' '#version 330 core' 'layout (location = 0) out vec4 FragColor;' \
  'void main() { FragColor = vec4(0.2, 0.4, 0.8, 1.0); }' >"$run/BloomShader.fs"

# Waits up to a minute for more than $1 screenshots to be announced.
await_shots() {
  local waited=0
  while [ "$(saved_count)" -le "$1" ] && [ "$waited" -lt 120 ]; do
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended"
    sleep 0.5; waited=$((waited + 1))
  done
  [ "$(saved_count)" -gt "$1" ] || fail "no screenshot announced after $1"
}
# Taps the keys $@ and F12 together, then waits for the screenshot: the frame that took it saw
# the keys.
tap_seen() {
  local before
  before=$(saved_count)
  xdotool key "$@" F12
  await_shots "$before"
  shot=$(grep '^Screenshot saved: ' "$out" | tail -n 1 | sed 's/^Screenshot saved: //')
}

start_demo "$run" "$out"

# Waits until no screenshot has been announced for five seconds.
await_quiet() {
  local count=-1
  while [ "$(saved_count)" -ne "$count" ]; do
    count=$(saved_count)
    sleep 5
  done
}

# The window may take its focus a moment after it appears; until the first F12 tap is seen, it
# is tried again. Each try that reached the window saves a screenshot of its own.
for attempt in $(seq 1 20); do
  xdotool key F12; sleep 3
  [ "$(saved_count)" -gt 0 ] && break
done
await_shots 0
await_quiet
base=$(saved_count)
xdotool key F12 F12 F12
await_shots "$((base + 2))"
await_quiet
[ "$(saved_count)" -eq "$((base + 3))" ] ||
  fail "three F12 taps at once saved $(($(saved_count) - base)) screenshots"

tap_seen q
tap_seen Delete
tap_seen Delete
tap_seen Delete
xdotool key Return
waited=0
while ! grep -q '^std::vector<float> durations' "$out" && [ "$waited" -lt 120 ]; do
  sleep 0.5; waited=$((waited + 1))
done
grep -q '^std::vector<float> durations' "$out" || fail "an Enter tap printed nothing"
sleep 3
[ "$(grep -c '^std::vector<float> durations' "$out")" -eq 1 ] || fail "Enter printed more than once"
grep -qE '^std::vector<float> durations = \{2\.0f, 2\.0f, 2\.0f\};$' "$out" ||
  { cat "$out"; fail "three Delete taps did not record exactly three keyframes"; }

# Three Delete taps and Enter at once, faster than a frame: six keyframes printed, after the
# three new ones were recorded.
xdotool key Delete Delete Delete Return
waited=0
while [ "$(grep -c '^std::vector<float> durations' "$out")" -lt 2 ] && [ "$waited" -lt 120 ]; do
  sleep 0.5; waited=$((waited + 1))
done
sleep 3
[ "$(grep -c '^std::vector<float> durations' "$out")" -eq 2 ] ||
  { cat "$out"; fail "Enter sent after three Delete taps printed $(grep -c '^std::vector<float> durations' "$out") times"; }
grep -qE '^std::vector<float> durations = \{2\.0f(, 2\.0f){5}\};$' "$out" ||
  { cat "$out"; fail "three Delete taps sent at once, then Enter, did not print six keyframes"; }

before=$shot
tap_seen F1
[ "$(compare -metric AE "$before[330x400+10+10]" "$shot[330x400+10+10]" null: 2>&1)" != 0 ] ||
  fail "an F1 tap showed no overlay"

# A click of a few milliseconds on the panel's radio button "off" of the overlay row hides the
# overlay again. In ImGui's default style (7 pixels a character) the panel is 530 wide, 10 from
# the window's right edge, its content 8 in; in the row, after "overlay" and a spacing of 8, the
# button "on" (19 + 4 + 2 characters) and a spacing, the button "off" 19 wide.
radioX=$((740 + 8 + 7 * 7 + 8 + 19 + 4 + 2 * 7 + 8 + 19 / 2))
radioY=$(panel_row_y overlay)
tap_seen F3
xdotool mousemove --window "$windowId" "$radioX" "$radioY"
sleep 1
xdotool click 1
# The button acts in the frame after the one that saw it pressed, and a screenshot's layout in
# between (with no mouse) would let go of it: the screenshot waits a few frames.
sleep 4
hidden=0
for attempt in 1 2 3; do
  tap_seen
  [ "$(convert "$shot" -crop 330x400+10+10 +repage -format %k info:)" = 1 ] && { hidden=1; break; }
done
[ "$hidden" -eq 1 ] ||
  fail "a click at $radioX,$radioY on the overlay's radio button \"off\" left the overlay shown"

xdotool key Escape
set +e
wait_demo 120
status=$?
set -e
[ "$status" -eq 0 ] || fail "exit status $status after an Escape tap"

unexpected=$(grep -vE '^(Screenshot saved: |std::vector<|glm::vec3\()' "$out" || true)
[ -z "$unexpected" ] || { cat "$out"; fail "unexpected output: $unexpected"; }
echo "taps: ok ($(saved_count) screenshots)"
