#!/usr/bin/env bash
# The capture tool's progress with its output into a pipe and its errors into a file: two stills
# give two plain lines on standard error (one per tenth of the work, the last without a time
# left), and standard output is what it is with --quiet, which writes nothing on standard error:
# the files written, one line each.
set -u -o pipefail
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

capture() {
  local name=$1
  shift
  (cd "$runDir" && ./vantorrick-capture "$@" --out "$scratch/$name" 1 2 2>"$scratch/$name.err") |
    cat >"$scratch/$name.out" || { cat "$scratch/$name.err"; fail "the capture ($name) failed"; }
}

capture shown
capture quiet --quiet

clock='[0-9]+:[0-9]{2}'
expected="^vantorrick-capture: 1 of 2 stills \(50%\), $clock elapsed, about $clock left
vantorrick-capture: 2 of 2 stills \(100%\), $clock elapsed$"
[[ "$(<"$scratch/shown.err")" =~ $expected ]] ||
  { cat -A "$scratch/shown.err"; fail "not the two progress lines on standard error"; }
[ ! -s "$scratch/quiet.err" ] || { cat "$scratch/quiet.err"; fail "--quiet wrote to standard error"; }

sed "s|$scratch/quiet|$scratch/shown|" "$scratch/quiet.out" | cmp -s - "$scratch/shown.out" ||
  { diff "$scratch/quiet.out" "$scratch/shown.out"; fail "standard output differs with progress"; }
[ "$(grep -c '^wrote ' "$scratch/shown.out")" -eq 2 ] || fail "not two files named"
while read -r _ path; do
  [ -s "$path" ] || fail "$path was announced but not written"
done <"$scratch/shown.out"
echo "progress: ok"
