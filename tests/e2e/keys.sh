#!/usr/bin/env bash
# The keyboard in the real window: Q leaves the tour, Y and Shift+Y move the capture centre, Up
# raises the refractive index, Delete records keyframes that Enter prints as source, F toggles the
# FPS print, Escape ends the demo with status 0. Keys repeat their action in every frame they are
# held and a frame takes from hundreds of milliseconds to seconds here, so line counts vary from
# run to run: each line is checked exactly for its form and for its value against the one before.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

out="$scratch/out.txt"

# The key lines start with the first "center: " line; anything before it is start-up's.
key_lines() { awk '/^center: /{found=1} found' "$out"; }

# Holds key $1 down until a new line matching $2 appears (at most $3 seconds; a frame takes up to
# a few seconds here), then a little longer; fails when nothing appeared.
hold_until_printed() {
  local key=$1 pattern=$2 limit=$3 before waited=0
  before=$(grep -cE "$pattern" "$out")
  xdotool keydown "$key"
  while [ "$(grep -cE "$pattern" "$out")" -le "$before" ] && [ "$waited" -lt "$((limit * 2))" ]; do
    sleep 0.5; waited=$((waited + 1))
  done
  sleep 0.5
  xdotool keyup "$key"; sleep 1
  [ "$(grep -cE "$pattern" "$out")" -gt "$before" ]
}

start_demo "$runDir" "$out"

# Q, then Y; until Y echoes, the Q went to a window that did not have the focus yet and is tried
# again.
ready=0
for attempt in $(seq 1 20); do
  hold_key q 3
  if hold_until_printed y '^center: ' 8; then ready=1; break; fi
  kill -0 "$demoPid" 2>/dev/null || fail "the demo ended before its first frame"
done
[ "$ready" -eq 1 ] || fail "Q then Y never echoed the capture centre"

xdotool keydown shift; sleep 0.5
hold_until_printed y '^center: ' 30 || fail "Shift+Y printed nothing"
xdotool keyup shift; sleep 0.5
hold_until_printed Up '^ratio: ' 30 || fail "Up printed nothing"
hold_key Delete 6
hold_until_printed Return '^std::vector<float> durations' 30 || fail "Enter printed nothing"
fpsFrom=$(key_lines | wc -l)
hold_key f 3
sleep 4
quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"

key_lines >"$scratch/keys.txt"
head -n "$fpsFrom" "$scratch/keys.txt" >"$scratch/tuning.txt"
tail -n +"$((fpsFrom + 1))" "$scratch/keys.txt" >"$scratch/fps.txt"

# Y lines climb by 0.1 from -3.5, Shift+Y lines fall by 0.1, Up lines climb by 0.01 from 1.54;
# then one or more identical printouts of the recorded path.
awk -v report="$scratch/report.txt" '
function bad(why) { print "line " NR ": " why ": " $0 > report; failed = 1; exit 1 }
function near(a, b) { return (a - b < 1e-5 && b - a < 1e-5) }
BEGIN {
  phase = "up-y"; y = -3.5; ratio = 1.54; ups = 0; downs = 0; rises = 0
  six = "[0-9][0-9][0-9][0-9][0-9][0-9]"  # mawk has no {6}
  centerLine = "^center: \\(0\\.000000f,-?[0-9]+\\." six "f,3\\.000000f\\)$"
  ratioLine = "^ratio: [0-9]+\\." six "$"
}
phase == "up-y" || phase == "down-y" {
  if ($0 ~ centerLine) {
    split($0, parts, ","); value = substr(parts[2], 1, length(parts[2]) - 1) + 0
    if (phase == "up-y" && near(value, y + 0.1)) { ups++; y = value; next }
    if (near(value, y - 0.1) && ups > 0) { phase = "down-y"; downs++; y = value; next }
    bad("capture centre y out of step")
  }
  if (phase != "down-y") bad("expected a Shift+Y line")
  phase = "ratio"
}
phase == "ratio" {
  if ($0 ~ ratioLine) {
    value = substr($0, 8) + 0
    if (!near(value, ratio + 0.01)) bad("refractive index out of step")
    rises++; ratio = value; next
  }
  if (rises == 0) bad("expected a ratio line")
  phase = "path"; blockLines = 0
}
phase == "path" {
  current = current $0 "\n"; blockLines++
  if ($0 ~ /^std::vector<float> durations = /) {
    if (blocks == 0) first = current
    else if (current != first) bad("printouts differ")
    blocks++; lastLines = blockLines; blockLines = 0; current = ""
  }
  next
}
END {
  if (failed) exit 1
  if (phase != "path" || blocks == 0 || blockLines != 0) {
    print "no complete path printout" > report; exit 1
  }
  printf "%d %d %d %d %d\n", ups, downs, rises, blocks, lastLines
  printf "%s", first > (report ".block")
}' "$scratch/tuning.txt" >"$scratch/counts.txt" ||
  { cat "$scratch/report.txt" "$scratch/keys.txt"; fail "tuning lines"; }
read -r ups downs rises blocks keyframes <"$scratch/counts.txt"
keyframes=$((keyframes - 3))

# The printout of k keyframes: the positions over k lines, then one line each for yaws, pitches
# and durations, k entries apiece. The camera did not move while Delete was held, so every
# keyframe is the same.
block="$scratch/report.txt.block"
position='glm::vec3\((-?[0-9]+\.[0-9]{6}f,){2}-?[0-9]+\.[0-9]{6}f\)'
angle='-?[0-9.e+-]+f'
firstPosition=$(head -n 1 "$block" |
  sed -E "s/^std::vector<glm::vec3> positions = \{($position)(,|\};)$/\1/")
[[ "$firstPosition" =~ ^$position$ ]] || { cat "$block"; fail "positions line"; }
expected="$scratch/expected.txt"
first_angle() {
  sed -n "$1p" "$block" | sed -E "s/^std::vector<float> $2 = \{($angle)(, |\};).*/\1/"
}
yaw=$(first_angle "$((keyframes + 1))" yaws)
pitch=$(first_angle "$((keyframes + 2))" pitches)
[[ "$yaw" =~ ^$angle$ && "$pitch" =~ ^$angle$ ]] || { cat "$block"; fail "angle lines"; }
{
  printf 'std::vector<glm::vec3> positions = {%s' "$firstPosition"
  for ((i = 1; i < keyframes; i++)); do printf ',\n%s' "$firstPosition"; done
  printf '};\n'
  for name in yaws pitches durations; do
    case $name in yaws) value=$yaw ;; pitches) value=$pitch ;; durations) value=2.0f ;; esac
    printf 'std::vector<float> %s = {%s' "$name" "$value"
    for ((i = 1; i < keyframes; i++)); do printf ', %s' "$value"; done
    printf '};\n'
  done
} >"$expected"
cmp -s "$expected" "$block" || { diff "$expected" "$block"; fail "recorded path printout"; }
[ "$keyframes" -ge 1 ] || fail "Delete recorded nothing"

# F flips the FPS print in every frame it is held: afterwards it is on or off, and all that may
# follow is FPS lines.
if [ -s "$scratch/fps.txt" ]; then
  if grep -qvE '^FPS: [0-9]+$' "$scratch/fps.txt"; then
    cat "$scratch/fps.txt"; fail "after F, only FPS lines"
  fi
fi

echo "keys: ok ($ups Y, $downs Shift+Y, $rises Up lines;" \
  "$keyframes keyframes printed $blocks times; $(wc -l <"$scratch/fps.txt") FPS lines)"
