#!/usr/bin/env bash
# The benchmark gives no figures rather than misleading ones: a comparison set without a stand-in
# for one of the real stage files, or a set whose programs print build errors, ends it with
# status 1 and a message naming the cause. Runs on a scratch runtime folder that links to the
# real one's files, with its own copy of floor/.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

bench_in() {
  local folder=$1 out=$2
  set +e
  (cd "$folder" && ./vantorrick-bench --frames 1 --runs 1 >"$out" 2>&1)
  status=$?
  set -e
}

fake="$scratch/run"
mkdir -p "$fake"
for entry in "$runDir"/*; do
  [ "$(basename "$entry")" = floor ] || ln -s "$entry" "$fake/"
done
cp -r "$runDir/floor" "$fake/floor"

rm "$fake/floor/BlurShader.fs"
bench_in "$fake" "$scratch/missing.txt"
[ "$status" -eq 1 ] || fail "status $status with a stand-in missing, expected 1"
grep -q "floor/ has no stand-in for BlurShader.fs" "$scratch/missing.txt" ||
  { cat "$scratch/missing.txt"; fail "the missing stand-in is not named"; }

echo "not GLSL" >"$fake/floor/BlurShader.fs"
bench_in "$fake" "$scratch/broken.txt"
[ "$status" -eq 1 ] || fail "status $status with a broken floor program, expected 1"
grep -q "printed during loading the floor set: ERROR::SHADER_COMPILATION_ERROR" \
  "$scratch/broken.txt" || { cat "$scratch/broken.txt"; fail "the build error is not reported"; }
grep -q "^pass\|median" "$scratch/broken.txt" && fail "figures printed despite the error"
echo "bench: ok"
