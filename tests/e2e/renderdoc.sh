#!/usr/bin/env bash
# A frame opened in RenderDoc: the capture tool's --renderdoc writes a capture of the still at 11 s
# beside it, which RenderDoc's replay (python3-renderdoc) opens and replays; its top-level markers
# are the passes of the pass table in frame order (but anti-aliasing, which is off and opens no
# group), and its targets carry the names they have in the code. A capture never replaces a file,
# and an --out that cannot take files is refused at once. The demo's --renderdoc-frame captures
# the frame asked for and says where it went, never over another run's capture, or says that the
# frame never came.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"
here=$(cd "$(dirname "$0")" && pwd)

(cd "$scratch" && exec timeout 600 "$runDir/vantorrick-capture" --quiet --renderdoc --out stills 11 \
  >"$scratch/out.txt" 2>"$scratch/err.txt") ||
  { cat "$scratch/err.txt"; fail "the capture tool failed with --renderdoc"; }
grep -qx 'wrote stills/tour-11.rdc' "$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the capture is not announced beside the still"; }

timeout 600 /usr/bin/python3 "$here/support/renderdoc_frame.py" "$scratch/stills/tour-11.rdc" \
  >"$scratch/frame.txt" 2>"$scratch/replay.txt" ||
  { cat "$scratch/replay.txt"; fail "RenderDoc does not replay the capture"; }

# The pass names, in the order of the pass table, but the anti-aliasing that is off.
expected=$(grep -o '{Pass::[A-Za-z]*, "[^"]*"}' "$here/../../Include/FramePasses.h" |
  sed 's/.*"\(.*\)"}/\1/' | grep -vx antialias)
markers=$(sed -n 's/^marker //p' "$scratch/frame.txt")
[ "$markers" = "$expected" ] ||
  { cat "$scratch/frame.txt"; fail "the top-level markers are not the passes in frame order"; }
[ "$(grep -A6 '^marker capture$' "$scratch/frame.txt" | grep -c '^  inner face ')" -eq 6 ] ||
  fail "the capture does not show one group per face"
for label in "texture depthMap" "texture colorBuffers[0]" "texture colorBuffers[1]" \
  "texture pingpongColorBuffers[0]" "texture pingpongColorBuffers[1]" "texture probe" \
  "texture sky" "framebuffer hdrFbo" "framebuffer pingpongFbos[0]" "framebuffer pingpongFbos[1]" \
  "framebuffer depthCubemapFbo" "framebuffer probe"; do
  grep -qxF "$label" "$scratch/frame.txt" || fail "no $label in the capture"
done
grep -q '^texture .*_diffuse\.png$' "$scratch/frame.txt" || fail "material images are not named"

# A capture's name taken by another file: the capture takes the next free name beside the still,
# as stills do, and the file at the name is left as it was.
rm "$scratch/stills/tour-11.png"
echo mine >"$scratch/stills/tour-11.rdc"
(cd "$scratch" && exec timeout 600 "$runDir/vantorrick-capture" --quiet --renderdoc --out stills 11 \
  >"$scratch/out.txt" 2>"$scratch/err.txt") ||
  { cat "$scratch/err.txt"; fail "the capture tool failed with the capture's name taken"; }
printf 'wrote stills/tour-11.png\nwrote stills/tour-11-2.rdc\n' | cmp -s - "$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the capture did not take the next free name"; }
[ "$(cat "$scratch/stills/tour-11.rdc")" = mine ] || fail "the file at the taken name was replaced"
[ -s "$scratch/stills/tour-11-2.rdc" ] || fail "no capture at the next free name"
[ -z "$(find "$scratch/stills" -name '.renderdoc*')" ] || fail "a temporary capture was left"

# An --out that cannot take files is refused before any window: a read-only folder, a regular
# file, a named pipe.
touch "$scratch/plain"
mkfifo "$scratch/pipe"
for out in /proc "$scratch/plain" "$scratch/pipe"; do
  set +e
  (cd "$scratch" && exec timeout 60 "$runDir/vantorrick-capture" --quiet --renderdoc --out "$out" 11 \
    >"$scratch/out.txt" 2>"$scratch/err.txt")
  status=$?
  set -e
  [ "$status" -eq 2 ] || { cat "$scratch/err.txt"; fail "status $status with --out $out"; }
  [ "$(wc -l <"$scratch/err.txt")" -eq 1 ] &&
    grep -q "^vantorrick-capture: --out $out cannot take the stills: " "$scratch/err.txt" ||
    { cat "$scratch/err.txt"; fail "no one-line refusal of --out $out"; }
  [ ! -s "$scratch/out.txt" ] || fail "something was written with --out $out"
done

# The demo: frame 2 of 2, captured where RenderDoc puts captures, its path on standard output.
# Two runs within the same minute keep both captures.
for run in first second; do
  (cd "$runDir" && exec timeout 600 ./vantorrick --renderdoc-frame 2 --frames 2 \
    >"$scratch/demo-$run.txt" 2>"$scratch/demo-err.txt") ||
    { cat "$scratch/demo-err.txt"; fail "the demo failed with --renderdoc-frame"; }
  written=$(sed -n 's/^RenderDoc capture: //p' "$scratch/demo-$run.txt")
  [ -s "$written" ] || { cat "$scratch/demo-$run.txt"; fail "the demo's capture is not where it says"; }
  echo "$written" >>"$scratch/captures.txt"
done
[ "$(sort -u "$scratch/captures.txt" | wc -l)" -eq 2 ] ||
  { cat "$scratch/captures.txt"; fail "the second capture took the first one's name"; }
while read -r written; do
  [ -s "$written" ] || fail "capture $written is gone"
  rm -f "$written"
done <"$scratch/captures.txt"

# Asked for a frame the run never draws: one line says so.
(cd "$runDir" && exec timeout 600 ./vantorrick --renderdoc-frame 3 --frames 2 \
  >"$scratch/demo.txt" 2>"$scratch/demo-err.txt") ||
  { cat "$scratch/demo-err.txt"; fail "the demo failed with --renderdoc-frame 3 --frames 2"; }
[ "$(cat "$scratch/demo-err.txt")" = "vantorrick: --renderdoc-frame 3: the demo ended after 2 \
frames, so frame 3 never came and nothing was captured" ] ||
  { cat "$scratch/demo-err.txt"; fail "no line saying that frame 3 never came"; }
[ ! -s "$scratch/demo.txt" ] || { cat "$scratch/demo.txt"; fail "a capture was announced"; }
echo "renderdoc: ok"
