#!/usr/bin/env bash
# A frame opened in RenderDoc: the capture tool's --renderdoc writes a capture of the still at 11 s
# beside it, which RenderDoc's replay (python3-renderdoc) opens and replays; its top-level markers
# are the passes of the pass table in frame order, and its targets carry the names they have in the
# code. The demo's --renderdoc-frame captures the frame asked for and says where it went.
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

# The pass names, in the order of the pass table.
expected=$(grep -o '{Pass::[A-Za-z]*, "[^"]*"}' "$here/../../Include/FramePasses.h" |
  sed 's/.*"\(.*\)"}/\1/')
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

# The demo: frame 2 of 2, captured where RenderDoc puts captures, its path on standard output.
(cd "$runDir" && exec timeout 600 ./vantorrick --renderdoc-frame 2 --frames 2 \
  >"$scratch/demo.txt" 2>"$scratch/demo-err.txt") ||
  { cat "$scratch/demo-err.txt"; fail "the demo failed with --renderdoc-frame"; }
written=$(sed -n 's/^RenderDoc capture: //p' "$scratch/demo.txt")
[ -s "$written" ] || { cat "$scratch/demo.txt"; fail "the demo's capture is not where it says"; }
rm -f "$written"
echo "renderdoc: ok"
