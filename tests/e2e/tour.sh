#!/usr/bin/env bash
# Tours from files in the real executables: the built-in tour written as a file (docs/) renders
# the very frame of the built-in tour, the figure's switch to glass at keyframe 2 included; a tour
# of one keyframe (saved with a byte-order mark) renders its own view; the demo plays a file tour
# with --record and stays quiet while Enter is not pressed, and Enter with nothing recorded leaves
# the tour file alone.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

builtInTour="$(cd "$(dirname "$0")/../.." && pwd)/docs/builtin-tour.txt"
cd "$runDir"

capture() {
  ./vantorrick-capture "$@" >"$scratch/capture.txt" 2>&1 ||
    { cat "$scratch/capture.txt"; fail "vantorrick-capture $*"; }
}

capture --out "$scratch/built-in" 11
capture --tour "$builtInTour" --out "$scratch/from-file" 11
cmp -s "$scratch/built-in/tour-11.png" "$scratch/from-file/tour-11.png" ||
  fail "the built-in tour as a file renders another frame at 11 s"

# Saved with a UTF-8 byte-order mark, as some editors save text.
printf '\357\273\277' >"$scratch/still.txt"
cat >>"$scratch/still.txt" <<'EOF'
std::vector<glm::vec3> positions = {glm::vec3(1.500000f,-3.200000f,4.000000f)};
std::vector<float> yaws = {-120f};
std::vector<float> pitches = {-12f};
std::vector<float> durations = {2.0f};
EOF
capture --tour "$scratch/still.txt" --out "$scratch/still" 11
if cmp -s "$scratch/built-in/tour-11.png" "$scratch/still/tour-11.png"; then
  fail "a tour of one keyframe renders the built-in tour's frame"
fi

set +e
./vantorrick --tour "$scratch/still.txt" --record "$scratch/recorded.txt" --frames 3 \
  >"$scratch/demo.txt" 2>&1
status=$?
set -e
[ "$status" -eq 0 ] || { cat "$scratch/demo.txt"; fail "exit status $status with --tour and --record"; }
[ ! -s "$scratch/demo.txt" ] || { cat "$scratch/demo.txt"; fail "the demo printed something"; }
[ ! -e "$scratch/recorded.txt" ] || fail "--record wrote a tour without Enter"

# Recording over the very tour being played: Enter before any Delete prints the empty lists but
# keeps the tour, and says so once, however long it is held.
cp "$scratch/still.txt" "$scratch/kept.txt"
over="$scratch/over.txt"
start_demo "$runDir" "$over" --tour "$scratch/still.txt" --record "$scratch/still.txt" --free
# A key pressed before the first event poll is never seen: held until the printout shows.
for attempt in $(seq 1 20); do
  hold_key Return 3
  grep -q '^std::vector<float> durations = {};$' "$over" && break
  kill -0 "$demoPid" 2>/dev/null || { cat "$over"; fail "the demo ended before Enter"; }
done
quit_demo 120
[ "$status" -eq 0 ] || { cat "$over"; fail "exit status $status after Escape"; }
grep -q '^std::vector<float> durations = {};$' "$over" || fail "Enter never printed"
cmp -s "$scratch/kept.txt" "$scratch/still.txt" || fail "an empty recording replaced the tour"
[ "$(grep -c '^Tour not saved: no keyframe recorded yet' "$over")" -eq 1 ] ||
  { cat "$over"; fail "not said exactly once that the empty recording was not saved"; }
echo "tour: ok"
