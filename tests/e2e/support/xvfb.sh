# Sourced by the end-to-end scripts: re-runs the calling script on a private Xvfb server (so the
# demo's window, focus and screenshots belong to this test alone), and small helpers for the demo.

if [ -z "${VANTORRICK_E2E_XVFB:-}" ]; then
  export VANTORRICK_E2E_XVFB=1
  exec xvfb-run -a -s "$(<"$(dirname "${BASH_SOURCE[0]}")/../../../scripts/xvfb-server-args")" \
    bash "$0" "$@"
fi

export LIBGL_ALWAYS_SOFTWARE=1

# A scratch folder for the test's files; it and any demo still running go at exit.
scratch=$(mktemp -d)
demoPid=""
trap 'if [ -n "$demoPid" ]; then kill -9 "$demoPid" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the demo from the runtime folder $1 with its standard output in $2 and the options that
# follow; sets demoPid, windowId.
start_demo() {
  local runDir=$1 out=$2
  shift 2
  (cd "$runDir" && exec ./vantorrick "$@" >"$out" 2>&1) &
  demoPid=$!
  windowId=$(timeout 120 xdotool search --sync --name '^Vantorrick$' | head -n 1) ||
    fail "no window named Vantorrick appeared"
  xdotool windowfocus --sync "$windowId" 2>/dev/null || xdotool windowfocus "$windowId"
}

# Holds a key down for $2 seconds (frames take hundreds of milliseconds here).
hold_key() {
  xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3
}

# Waits up to $1 seconds for the demo to end; prints its exit status.
wait_demo() {
  local limit=$1 waited=0
  while kill -0 "$demoPid" 2>/dev/null && [ "$waited" -lt "$limit" ]; do
    sleep 1
    waited=$((waited + 1))
  done
  if kill -0 "$demoPid" 2>/dev/null; then
    kill -9 "$demoPid"
    fail "the demo did not end within ${limit}s"
  fi
  wait "$demoPid"
}

# Taps Escape and waits for the demo to end (at most $1 seconds): the next frame sees the tap,
# however slow the frames. Sets status to its exit status.
quit_demo() {
  xdotool key Escape
  set +e
  wait_demo "$1"
  status=$?
  set -e
}
