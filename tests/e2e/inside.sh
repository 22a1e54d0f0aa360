#!/usr/bin/env bash
# Looking inside a frame in the real window: F12 saves the 1280x960 frame beside the runtime
# folder and says where; F5 rebuilds the programs (a composite changed to a constant colour shows,
# a broken one prints the loader's messages and the constant stays); Shift+F2 and F2 step through
# the views (the probe's cross with its black corners, back to the final image, on to the HDR
# scene); F1 shows the overlay, which changes nothing outside its panel; Escape ends with 0.
# Before that, the command line: --help (the usage, then the keys), a bad value (status 2, no
# window), a long bad value cut in the capture tool's message, and a run of a few frames with
# every option that ends by itself with status 0 and prints nothing.
#
# The demo runs from a scratch runtime folder (links to the real one, with its own copies of the
# shader files), so its screenshots and edited shaders stay in the test's scratch folder. Each step
# holds its keys with F12 until the screenshot is announced (support/screenshots.sh).
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
source "$(dirname "$0")/support/screenshots.sh"

scratch_runtime "$runDir"
out="$scratch/out.txt"
constant='#version 330 core
layout (location = 0) out vec4 FragColor;
void main() { FragColor = vec4(0.2, 0.4, 0.8, 1.0); }'

# Holds F5 until a line matching $1 appears.
reload() {
  local waited=0
  xdotool keydown F5
  while ! grep -qE "$1" "$out" && [ "$waited" -lt 240 ]; do sleep 0.5; waited=$((waited + 1)); done
  xdotool keyup F5
  grep -qE "$1" "$out" || { cat "$out"; fail "F5 printed no line like: $1"; }
  sleep "$settle"
}

# "N r,g,b": how many colours region $2 (WxH+X+Y) of picture $1 holds, and its first pixel.
colors() {
  convert "$1" -crop "$2" +repage -format \
    '%k %[fx:int(255*p{0,0}.r+0.5)],%[fx:int(255*p{0,0}.g+0.5)],%[fx:int(255*p{0,0}.b+0.5)]' info:
}
expect_colors() {
  local got
  got=$(colors "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: region $2 of $(basename "$1") is '$got', expected '$3'"
}

(cd "$run" && ./vantorrick --help >"$scratch/help.txt" 2>&1) || fail "--help did not end with 0"
head -n 1 "$scratch/help.txt" | grep -q '^usage: vantorrick ' || fail "--help printed no usage"
grep -q 'act once per frame while held' "$scratch/help.txt" || fail "--help lists no keys"
(cd "$run" && exec ./vantorrick --frames 0 >"$scratch/bad.txt" 2>"$scratch/bad-err.txt")
status=$?
[ "$status" -eq 2 ] || fail "a bad --frames ended with $status, expected 2"
[ ! -s "$scratch/bad.txt" ] || fail "a bad --frames printed on standard output"
head -n 1 "$scratch/bad-err.txt" | grep -q '^vantorrick: --frames takes' ||
  fail "a bad --frames did not say why"
! xdotool search --name '^Vantorrick$' >/dev/null 2>&1 || fail "a window opened for a bad option"
# A long bad argument is quoted by its first 80 characters, by the capture tool as by the demo.
long=$(head -c 100000 /dev/zero | tr '\0' v)
(cd "$run" && exec ./vantorrick-capture --view "$long" --out "$scratch" 1 >"$scratch/bad.txt" \
  2>"$scratch/bad-err.txt")
status=$?
[ "$status" -eq 2 ] || fail "the capture tool ended with $status for a long bad --view, expected 2"
# The view names as the view setting lists them: final|hdr|... becomes final, hdr, ...
names=$(cd "$run" && ./vantorrick --list-settings |
  awk '$1 == "view" { gsub(/\|/, ", ", $3); print $3 }')
[ -n "$names" ] || fail "--list-settings lists no view setting"
[ "$(head -n 1 "$scratch/bad-err.txt")" = \
  "vantorrick-capture: no view named ${long:0:80}… ($names)" ] ||
  fail "the capture tool quoted a long argument as: $(head -c 300 "$scratch/bad-err.txt")"
(cd "$run" && exec timeout 300 ./vantorrick --free --start 30 --overlay --view shadow --frames 3 \
  >"$scratch/frames.txt" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "--frames 3 ended with status $status"
[ ! -s "$scratch/frames.txt" ] || { cat "$scratch/frames.txt"; fail "--frames 3 printed"; }

start_demo "$run" "$out"

step
[ "$(identify -format '%wx%h' "$shot")" = "1280x960" ] || fail "screenshot is not 1280x960"
case $shot in "$scratch/screenshots/vantorrick-"*.png) ;; *) fail "screenshot at $shot" ;; esac
[ "$(colors "$shot" 1280x960+0+0 | cut -d' ' -f1)" -gt 1000 ] || fail "the first shot is flat"

printf '%s\n' "$constant" >"$run/BloomShader.fs"
reload '^Shaders reloaded$'
step
expect_colors "$shot" 1280x960+0+0 "1 51,102,204" "the reloaded composite"

printf '#version 330 core\nthis is not GLSL\n' >"$run/BloomShader.fs"
# One program per vertex stage in the runtime folder, less the anti-aliasing program, which is
# built on its first use.
programs=$(find "$runDir" -maxdepth 1 -name '*.vs' ! -name 'AntialiasShader.vs' | wc -l)
reload "^Shaders reloaded: 1 of $programs kept their previous version: BloomShader\$"
grep -q '^ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT$' "$out" ||
  fail "the broken stage printed no compile block"
step
expect_colors "$shot" 1280x960+0+0 "1 51,102,204" "the kept composite after a broken one"

step shift F2
for corner in 320x320+0+0 320x320+960+0 320x320+0+640 320x320+960+640; do
  expect_colors "$shot" "$corner" "1 0,0,0" "the probe view's corner"
done
[ "$(colors "$shot" 320x320+320+320 | cut -d' ' -f1)" -gt 100 ] || fail "the probe's -Z is flat"

step F2
expect_colors "$shot" 1280x960+0+0 "1 51,102,204" "F2 from the probe view, the final image"
step F2
[ "$(colors "$shot" 1280x960+0+0 | cut -d' ' -f1)" -gt 1000 ] || fail "the HDR view is flat"

step shift F2
expect_colors "$shot" 1280x960+0+0 "1 51,102,204" "Shift+F2 from the HDR view, the final image"
step F1
expect_colors "$shot" 680x960+600+0 "1 51,102,204" "right of the overlay"
expect_colors "$shot" 1280x260+0+700 "1 51,102,204" "below the overlay"
[ "$(colors "$shot" 330x400+10+10 | cut -d" " -f1)" -gt 2 ] || fail "no overlay panel"

quit_demo 120
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
# Nothing but the screenshots, the reload lines and the loader's blocks for the broken stage.
unexpected=$(awk '/^ERROR::/ { block = 1 } !block { print } / -- -+ -- $/ { block = 0 }' "$out" |
  grep -vE '^(Screenshot saved: |Shaders reloaded)' || true)
[ -z "$unexpected" ] || { cat "$out"; fail "unexpected output: $unexpected"; }
echo "inside: ok ($(saved_count) screenshots)"
