#!/usr/bin/env bash
# The capture tool works from its own folder whatever folder it is started in: a still taken from
# / is the one taken from the runtime folder, and --out is read against the starting folder. Its
# stills are named after the time, the view and the overlay, and neither they nor a video replace a
# file; --help prints the usage on standard output and ends with 0, as the bench's does. A runtime
# folder whose start-up prints a failure gets status 1 and no picture.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

# Runs the capture tool $2 with the arguments after it from folder $1; output in $scratch/out.txt
# and $scratch/err.txt, status in status.
capture_from() {
  local folder=$1 tool=$2
  shift 2
  set +e
  (cd "$folder" && exec timeout 600 "$tool" "$@" >"$scratch/out.txt" 2>"$scratch/err.txt")
  status=$?
  set -e
}

capture_from "$runDir" ./vantorrick-capture --out "$scratch/here" 3
[ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "status $status in the runtime folder"; }
capture_from / "$runDir/vantorrick-capture" --quiet --out "$scratch/root" 3
[ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "status $status started from /"; }
[ ! -s "$scratch/err.txt" ] || { cat "$scratch/err.txt"; fail "started from /, it complained"; }
differing=$(compare -metric AE "$scratch/here/tour-3.png" "$scratch/root/tour-3.png" null: 2>&1)
[ "$differing" = "0" ] || fail "the still from / differs from the runtime folder's in $differing px"

away="$scratch/away"
mkdir -p "$away/two"
echo "not a picture" >"$away/two/tour-11-probe.png"
capture_from "$away" "$runDir/vantorrick-capture" --view shadow --overlay --out two 11
[ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "status $status with --view shadow"; }
grep -qx 'wrote two/tour-11-shadow-overlay.png' "$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the shadow still's name is not announced"; }
capture_from "$away" "$runDir/vantorrick-capture" --view probe --out two 11
[ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "status $status with --view probe"; }
grep -qx 'wrote two/tour-11-probe-2.png' "$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the probe still did not take the next free name"; }
[ "$(cat "$away/two/tour-11-probe.png")" = "not a picture" ] || fail "a file was replaced"
for still in tour-11-shadow-overlay.png tour-11-probe-2.png; do
  [ "$(identify -format '%wx%h' "$away/two/$still")" = "1280x960" ] || fail "$still is no still"
done

# A video takes the next free name as a still does. The encoder here is a stand-in that reads the
# frames and writes a word into the file it is given.
encoder="$scratch/encoder"
mkdir -p "$encoder"
printf '%s\n' '#!/bin/sh' 'for last; do :; done' 'cat >/dev/null' 'echo encoded >"$last"' \
  >"$encoder/ffmpeg"
chmod +x "$encoder/ffmpeg"
echo "not a video" >"$away/clip.mp4"
PATH="$encoder:$PATH" capture_from "$away" "$runDir/vantorrick-capture" --quiet --video clip.mp4 \
  --fps 1 --seconds 1
[ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "status $status for a video"; }
grep -qx 'wrote clip-2.mp4 (1 frames)' "$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the video did not take the next free name"; }
[ "$(cat "$away/clip.mp4")" = "not a video" ] || fail "a video replaced a file"
[ "$(cat "$away/clip-2.mp4")" = "encoded" ] || fail "the encoder did not write clip-2.mp4"

# --help: the usage on standard output, status 0, for both tools.
for tool in vantorrick-capture vantorrick-bench; do
  capture_from / "$runDir/$tool" --help
  [ "$status" -eq 0 ] || fail "$tool --help ended with $status"
  head -n 1 "$scratch/out.txt" | grep -q "^usage: $tool " || fail "$tool --help: no usage on stdout"
  [ ! -s "$scratch/err.txt" ] || { cat "$scratch/err.txt"; fail "$tool --help wrote to stderr"; }
done

# A runtime folder of its own (the tool finds its folder from its own executable, so that is a
# copy), with one stage file that does not compile.
broken="$scratch/broken"
mkdir -p "$broken"
cp "$runDir/vantorrick-capture" "$runDir"/*.vs "$runDir"/*.fs "$runDir"/*.gs "$broken/"
ln -s "$runDir/resources" "$broken/resources"
echo "not GLSL" >"$broken/BlurShader.fs"
capture_from / "$broken/vantorrick-capture" --out "$scratch/none" 3
[ "$status" -eq 1 ] || fail "status $status with a broken stage file, expected 1"
[ ! -e "$scratch/none" ] || fail "a broken start-up still wrote $(ls -R "$scratch/none")"
[ ! -s "$scratch/out.txt" ] || { cat "$scratch/out.txt"; fail "a broken start-up printed on stdout"; }
grep -q '^ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT$' "$scratch/err.txt" ||
  { cat "$scratch/err.txt"; fail "the loader's message is not passed on"; }
tail -n 1 "$scratch/err.txt" | grep -q "^vantorrick-capture: start-up in $broken failed" ||
  { cat "$scratch/err.txt"; fail "no one-line reason at the end"; }
echo "capture: ok"
