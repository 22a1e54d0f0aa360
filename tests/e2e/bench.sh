#!/usr/bin/env bash
# The benchmark gives no figures rather than misleading ones: a comparison set without a stand-in
# for one of the real stage files, a set whose programs print build errors, or a real stage file
# that does not compile ends it with status 1, a message naming the cause, and no figures file; an
# unknown option is named. --help says what each option does, and a measuring process that cannot
# read when it started leaves those figures out.
# Runs on a scratch runtime folder that links to the real one's files, with its own copy of
# floor/ and of the bench (which works in its own executable's folder), started from /.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

bench_in() {
  local folder=$1 out=$2
  shift 2
  set +e
  (cd / && "$folder/vantorrick-bench" --frames 1 --runs 1 "$@" >"$out" 2>&1)
  status=$?
  set -e
}

bench_in "$runDir" "$scratch/unknown.txt" --fast
[ "$status" -eq 2 ] || fail "status $status with an unknown option, expected 2"
[ "$(head -n 1 "$scratch/unknown.txt")" = 'vantorrick-bench: unknown option "--fast"' ] ||
  { cat "$scratch/unknown.txt"; fail "the unknown option is not named"; }

fake="$scratch/run"
mkdir -p "$fake"
for entry in "$runDir"/*; do
  case $(basename "$entry") in
    floor) cp -r "$entry" "$fake/floor" ;;
    vantorrick-bench) cp "$entry" "$fake/" ;;
    *) ln -s "$entry" "$fake/" ;;
  esac
done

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

cp "$runDir/floor/BlurShader.fs" "$fake/floor/BlurShader.fs"
rm "$fake/BlurShader.fs"
echo "not GLSL" >"$fake/BlurShader.fs"
bench_in "$fake" "$scratch/real.txt" --json "$scratch/figures.json"
[ "$status" -eq 1 ] || fail "status $status with a broken real stage file, expected 1"
grep -q "printed during start-up: ERROR::SHADER_COMPILATION_ERROR" "$scratch/real.txt" ||
  { cat "$scratch/real.txt"; fail "the real set's build error is not reported"; }
[ ! -e "$scratch/figures.json" ] || fail "figures written despite the error"
# --set NAME=VALUE adds a set drawn with the real programs and that setting; its pass is timed
# with and without it. A wrong assignment is refused before anything runs, and --set with a folder
# is still read as --shaders, with a note.
bench_in "$runDir" "$scratch/setting.txt" --quiet --set antialiasing=fxaa
[ "$status" -eq 0 ] || { cat "$scratch/setting.txt"; fail "status $status with --set antialiasing=fxaa"; }
grep -q "^against the real set with antialiasing=fxaa: " "$scratch/setting.txt" ||
  { cat "$scratch/setting.txt"; fail "no table for the settings set"; }
awk '/^against the real set with/ { table = 1 } table && $1 == "antialias" { found = 1; exit !($5 > 0 && $2 < $5) }
  END { if (!found) exit 1 }' "$scratch/setting.txt" ||
  { cat "$scratch/setting.txt"; fail "the anti-aliasing pass is not timed with and without it"; }
bench_in "$runDir" "$scratch/wrong.txt" --set antialiasing=msaa
[ "$status" -eq 2 ] || fail "status $status with --set antialiasing=msaa, expected 2"
grep -q "antialiasing takes off|fxaa" "$scratch/wrong.txt" ||
  { cat "$scratch/wrong.txt"; fail "the wrong value is not explained"; }
bench_in "$runDir" "$scratch/folder.txt" --quiet --set "$runDir/floor"
[ "$status" -eq 0 ] || { cat "$scratch/folder.txt"; fail "status $status with --set DIR"; }
grep -q "is now --shaders DIR" "$scratch/folder.txt" ||
  { cat "$scratch/folder.txt"; fail "--set DIR does not say it is now --shaders"; }
# --help says what each option does.
bench_in "$runDir" "$scratch/help.txt" --help
[ "$status" -eq 0 ] || fail "status $status with --help"
for option in --frames --runs --textbook --shaders --set --json --quiet --help; do
  grep -q "^  $option " "$scratch/help.txt" || { cat "$scratch/help.txt"; fail "--help: no $option"; }
done

# A measuring process whose own start the system will not say (its /proc/<pid>/stat reads empty)
# leaves out the figures that need it and measures the rest, rather than failing.
if unshare -m true 2>/dev/null; then
  set +e
  (cd "$runDir" && exec unshare -m sh -c \
    'mount --bind /dev/null /proc/$$/stat && exec ./vantorrick-bench --measure 1 0 1 .') \
    >"$scratch/nostat.txt" 2>&1
  status=$?
  set -e
  [ "$status" -eq 0 ] || { tail "$scratch/nostat.txt"; fail "status $status without /proc/self/stat"; }
  grep -q '^@bench sample \. frame ' "$scratch/nostat.txt" ||
    { tail "$scratch/nostat.txt"; fail "no frame measured without /proc/self/stat"; }
  ! grep -q '^@bench \(startup\|step window\) ' "$scratch/nostat.txt" ||
    fail "a start-up figure was made up without /proc/self/stat"
fi
echo "bench: ok"
