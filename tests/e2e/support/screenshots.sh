# Sourced by the end-to-end scripts that look at the real window through its own screenshots (F12)
# after xvfb.sh: a scratch runtime folder, so that the screenshots (and edited shader files) stay
# in the test's scratch folder, and a step that waits for a frame to have seen some keys.

# Makes $scratch/run from the runtime folder $1: links to its entries, with copies of the shader
# files so that a test may edit them and without the record of the source folder, so that F5
# reads those copies; sets run.
scratch_runtime() {
  run="$scratch/run"
  mkdir -p "$run"
  local entry
  for entry in "$1"/*; do
    case $entry in
      */shader-source-folder.txt) ;;
      *.vs | *.fs | *.gs) cp "$entry" "$run/" ;;
      *) ln -s "$entry" "$run/" ;;
    esac
  done
}

# How many screenshots the demo announced in $out so far.
saved_count() { grep -c '^Screenshot saved: ' "$out"; }
settle=3
longestWait=0

# Keys are polled once per frame and frames take seconds here. Holds the keys $@ (none for a plain
# screenshot) together with F12 until a new screenshot is announced, which proves a frame saw
# them, releases them and waits a few frames so that the next press is a new one; sets shot to
# the screenshot's path.
step() {
  local before waited=0 key
  before=$(saved_count)
  for key in "$@"; do xdotool keydown "$key"; done
  sleep 0.3
  xdotool keydown F12
  while [ "$(saved_count)" -le "$before" ] && [ "$waited" -lt 240 ]; do
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended during step $*"
    sleep 0.5; waited=$((waited + 1))
  done
  xdotool keyup F12
  for key in "$@"; do xdotool keyup "$key"; done
  [ "$(saved_count)" -gt "$before" ] || fail "no screenshot announced (keys: $*)"
  # A wait lasts up to two frames, but a short one says little of how long a frame is (the press
  # may have come just before a frame read the keys): the longest wait so far sets how long the
  # demo is given to see every key up again, so that the next press is a new one.
  [ "$waited" -gt "$longestWait" ] && longestWait=$waited
  settle=$(((longestWait + 1) / 2 * 3 + 2))
  sleep "$settle"
  shot=$(grep '^Screenshot saved: ' "$out" | tail -n 1 | sed 's/^Screenshot saved: //')
  [ -f "$shot" ] || fail "announced screenshot $shot is not there"
}
