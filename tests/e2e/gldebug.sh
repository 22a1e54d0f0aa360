#!/usr/bin/env bash
# The built-in tour with --gl-debug: one line says the driver gave a debug context, and the driver
# reports no error and no undefined behaviour in a few frames, the views and the overlay included.
set -u
runDir=$(cd "$1" && pwd)
source "$(dirname "$0")/support/xvfb.sh"

for view in final probe; do
  (cd "$runDir" && exec timeout 600 ./vantorrick --gl-debug --frames 3 --overlay --view "$view" \
    >"$scratch/out.txt" 2>"$scratch/err.txt") ||
    { cat "$scratch/err.txt"; fail "the demo failed with --gl-debug in view $view"; }
  ! grep -E '^gl-debug: [a-z-]+ (error|undefined-behaviour) ' "$scratch/err.txt" ||
    fail "the driver reported the lines above in view $view"
  [ "$(grep -c '^vantorrick: --gl-debug: ' "$scratch/err.txt")" -eq 1 ] &&
    grep -qx 'vantorrick: --gl-debug: a debug context; each distinct message of the driver follows once' \
      "$scratch/err.txt" || { cat "$scratch/err.txt"; fail "no one line saying a debug context was had"; }
done
echo "gldebug: ok"
