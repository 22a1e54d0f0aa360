#!/usr/bin/env bash
# Runs the Windows programs of build-windows/run/ (scripts/cross-windows.sh) under Wine on a
# private Xvfb server, with Mesa's llvmpipe beneath as for the Linux tests, against the Linux
# programs of build/run/ (scripts/setup.sh):
#   - the capture tool's frame at 11 s is the Linux one within a mean of 1.5 levels, with at most
#     0.5% of pixels more than 8 levels apart in a channel; so is the frame with the glTF 2.0 figure
#     of resources/samples/ in the figure's place;
#   - vantorrick.exe --frames 3 draws and ends with status 0; a bad option ends with status 2 and
#     the Linux demo's message, before any window;
#   - a copy of the demo alone in an empty folder prints what the Linux one prints, line ends aside;
#   - a tour file that the Linux demo recorded (--record, Enter) plays, to the Linux frame;
#   - F12 writes a screenshot;
#   - vantorrick-bench.exe measures a frame against the floor set and reports.
# A fresh Wine prefix each run, in a scratch folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${VANTORRICK_WINDOWS_XVFB:-}" ]; then
  packages=(wine wine64 xvfb xauth xdotool imagemagick python3)
  "$here/scripts/install-packages.sh" test-windows "${packages[@]}"
  export VANTORRICK_WINDOWS_XVFB=1
  exec xvfb-run -a -s "$(<"$here/scripts/xvfb-server-args")" bash "$0" "$@"
fi

windowsRun="${VANTORRICK_WINDOWS_BUILD_DIR:-$here/build-windows}/run"
linuxRun="${VANTORRICK_BUILD_DIR:-$here/build}/run"
for program in "$windowsRun/vantorrick.exe" "$linuxRun/vantorrick"; do
  [ -x "$program" ] || { echo "test-windows: no $program" >&2; exit 1; }
done

scratch=$(mktemp -d)
demoPid=""
cleanup() {
  if [ -n "$demoPid" ]; then kill -9 "$demoPid" 2>/dev/null || true; fi
  WINEPREFIX="$scratch/wine" wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# Wine without its .NET and HTML installers, which a fresh prefix would otherwise offer.
export LIBGL_ALWAYS_SOFTWARE=1 WINEDEBUG=-all WINEPREFIX="$scratch/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="

fail() { echo "test-windows: FAIL: $*" >&2; exit 1; }
passed() { echo "test-windows: ok: $*"; }

# A Linux path as the Windows programs see it (Wine's Z: drive is the root).
windows_path() { echo "Z:${1//\//\\}"; }

# Compares two PNGs of one size: the mean difference of the channels and the share of pixels
# with a channel more than 8 levels apart.
same_frame() {
  convert "$1" -depth 8 rgb:"$scratch/a.rgb"
  convert "$2" -depth 8 rgb:"$scratch/b.rgb"
  python3 - "$scratch/a.rgb" "$scratch/b.rgb" <<'EOF'
import sys
a = open(sys.argv[1], "rb").read()
b = open(sys.argv[2], "rb").read()
if len(a) != len(b) or not a:
    sys.exit("the frames differ in size")
total = sum(abs(x - y) for x, y in zip(a, b))
apart = sum(1 for i in range(0, len(a), 3)
            if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > 8)
mean = total / len(a)
share = apart * 100.0 / (len(a) // 3)
print("mean %.3f levels, %.3f%% of pixels more than 8 levels apart" % (mean, share))
sys.exit(0 if mean <= 1.5 and share <= 0.5 else 1)
EOF
}

# wineboot goes on setting the prefix up in the background; a program started meanwhile was
# seen to fail to start GLFW, so the checks wait for it to end.
wineboot --init >/dev/null 2>&1 || true
timeout 120 wineserver -w || true
# A program that crashes ends with the crash's status, its backtrace on its standard error, where
# Wine's debugger would otherwise wait on a dialog that nobody closes.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  >/dev/null 2>&1 || true

# The capture tool's frame at 11 s, against the Linux one.
"$linuxRun/vantorrick-capture" --quiet --out "$scratch/linux" 11 >/dev/null
wine "$windowsRun/vantorrick-capture.exe" --quiet --out "$(windows_path "$scratch/windows")" 11 \
  >"$scratch/capture.txt" 2>&1 || { cat "$scratch/capture.txt"; fail "vantorrick-capture.exe"; }
[ -f "$scratch/windows/tour-11.png" ] || { cat "$scratch/capture.txt"; fail "no tour-11.png"; }
result=$(same_frame "$scratch/linux/tour-11.png" "$scratch/windows/tour-11.png") ||
  fail "the frame at 11 s differs from Linux's: $result"
passed "the frame at 11 s matches Linux's ($result)"

# A figure of the user's own, in glTF 2.0, which the Windows build's Assimp reads as Linux's does.
gltf=resources/samples/figure.gltf
"$linuxRun/vantorrick-capture" --quiet --set "figure-model=$linuxRun/$gltf" \
  --out "$scratch/linux-gltf" 11 >/dev/null
wine "$windowsRun/vantorrick-capture.exe" --quiet \
  --set "figure-model=$(windows_path "$windowsRun/$gltf")" \
  --out "$(windows_path "$scratch/windows-gltf")" 11 >"$scratch/capture.txt" 2>&1 ||
  { cat "$scratch/capture.txt"; fail "vantorrick-capture.exe with the glTF figure"; }
result=$(same_frame "$scratch/linux-gltf/tour-11.png" "$scratch/windows-gltf/tour-11.png") ||
  fail "the frame at 11 s with the glTF figure differs from Linux's: $result"
passed "a glTF 2.0 figure: the frame at 11 s matches Linux's ($result)"

# The bench, at its smallest: one tour frame, one measuring process and the cold start.
(cd "$scratch" && timeout 600 wine "$windowsRun/vantorrick-bench.exe" --frames 1 --quiet \
  >"$scratch/bench.txt" 2>&1) || { cat "$scratch/bench.txt"; fail "vantorrick-bench.exe"; }
grep -q '^against floor/' "$scratch/bench.txt" ||
  { cat "$scratch/bench.txt"; fail "no bench report"; }
passed "vantorrick-bench.exe --frames 1 reports against the floor set"

# A few frames, and a bad option.
(cd "$windowsRun" && wine ./vantorrick.exe --frames 3 >"$scratch/frames.txt" 2>&1) ||
  { cat "$scratch/frames.txt"; fail "--frames 3 ended with status $?"; }
passed "--frames 3 ends with status 0"
set +e
(cd "$windowsRun" && wine ./vantorrick.exe --no-such-option >/dev/null 2>"$scratch/bad-windows.txt")
status=$?
(cd "$linuxRun" && ./vantorrick --no-such-option >/dev/null 2>"$scratch/bad-linux.txt")
set -e
[ "$status" -eq 2 ] || fail "a bad option ended with status $status, not 2"
tr -d '\r' <"$scratch/bad-windows.txt" | cmp -s - "$scratch/bad-linux.txt" ||
  { cat "$scratch/bad-windows.txt"; fail "a bad option's message is not Linux's"; }
passed "a bad option ends with status 2 and Linux's message"

# The console output started in an empty folder.
# Copies of the programs, alone in their folders: started away from its files, the demo would
# work from its own folder instead.
mkdir -p "$scratch/empty-linux" "$scratch/empty-windows"
cp "$linuxRun/vantorrick" "$scratch/empty-linux/"
cp "$windowsRun/vantorrick.exe" "$scratch/empty-windows/"
(cd "$scratch/empty-linux" &&
  ./vantorrick --frames 1 >"$scratch/console-linux.txt" 2>/dev/null) || true
(cd "$scratch/empty-windows" && wine ./vantorrick.exe --frames 1 \
  >"$scratch/console-windows.txt" 2>/dev/null) || true
[ -s "$scratch/console-linux.txt" ] || fail "the Linux demo printed nothing in an empty folder"
tr -d '\r' <"$scratch/console-windows.txt" | cmp -s - "$scratch/console-linux.txt" ||
  { diff <(tr -d '\r' <"$scratch/console-windows.txt") "$scratch/console-linux.txt" | head;
    fail "the console output in an empty folder is not Linux's"; }
grep -q $'\r$' "$scratch/console-windows.txt" || fail "the Windows console lines do not end in CRLF"
passed "the console output in an empty folder is Linux's, line ends aside"

# Holds keys $2... until $1 exists (frames take a second or more here), then lets them go.
hold_until_file() {
  local file=$1 waited=0 key
  shift
  for key in "$@"; do xdotool keydown "$key"; done
  while [ ! -s "$file" ] && [ "$waited" -lt 240 ]; do
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended while $* were held"
    sleep 0.5; waited=$((waited + 1))
  done
  for key in "$@"; do xdotool keyup "$key"; done
  [ -s "$file" ] || fail "holding $* wrote no $file"
}

# Starts a demo command in folder $1 with its output in $2; sets demoPid and focuses its window.
start_window() {
  local folder=$1 out=$2
  shift 2
  (cd "$folder" && exec "$@" >"$out" 2>&1) &
  demoPid=$!
  local window
  window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Vantorrick$' | head -n 1) ||
    fail "no window named Vantorrick appeared"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 2
}

# Escape, then the demo's end within 120 s.
close_window() {
  xdotool keydown Escape
  local waited=0
  while kill -0 "$demoPid" 2>/dev/null && [ "$waited" -lt 120 ]; do
    sleep 1; waited=$((waited + 1))
  done
  xdotool keyup Escape
  kill -0 "$demoPid" 2>/dev/null && fail "the demo did not end after Escape"
  demoPid=""
}

# A tour recorded on Linux: the free camera, Delete records it, Enter saves the file.
start_window "$linuxRun" "$scratch/record.txt" ./vantorrick --free --record "$scratch/recorded.txt"
hold_until_file "$scratch/recorded.txt" Delete Return
close_window
"$linuxRun/vantorrick-capture" --quiet --tour "$scratch/recorded.txt" \
  --out "$scratch/linux-tour" 11 >/dev/null
wine "$windowsRun/vantorrick-capture.exe" --quiet --tour "$(windows_path "$scratch/recorded.txt")" \
  --out "$(windows_path "$scratch/windows-tour")" 11 >"$scratch/capture.txt" 2>&1 ||
  { cat "$scratch/capture.txt"; fail "vantorrick-capture.exe --tour"; }
result=$(same_frame "$scratch/linux-tour/tour-11.png" "$scratch/windows-tour/tour-11.png") ||
  fail "the recorded tour's frame differs from Linux's: $result"
passed "a tour recorded on Linux plays to Linux's frame ($result)"

# F12 in the Windows demo, from a runtime folder of links here, so that the shot lands here.
mkdir -p "$scratch/win/run"
ln -s "$windowsRun"/* "$scratch/win/run/"
start_window "$scratch/win/run" "$scratch/shot.txt" wine ./vantorrick.exe
hold_until_file "$scratch/shot.txt" F12
close_window
saved=$(ls "$scratch/win/screenshots/"vantorrick-*.png 2>/dev/null | head -n 1)
[ -n "$saved" ] && grep -q '^Screenshot saved: .*vantorrick-.*\.png' "$scratch/shot.txt" ||
  { cat "$scratch/shot.txt"; fail "F12 wrote no screenshot"; }
passed "F12 writes a screenshot ($(basename "$saved"))"
