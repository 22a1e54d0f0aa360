# Sourced by the end-to-end scripts that look at the real window from outside (import) after
# xvfb.sh: pictures of the window, their size and spread, and resizing it.

shot() { import -window "$windowId" "$scratch/$1.png" || fail "no screenshot $1"; }
size_of() { identify -format '%wx%h' "$scratch/$1.png"; }
spread() { convert "$scratch/$1.png" -format '%[fx:standard_deviation]' info:; }
# Smallest channel value of a region, 1 when it is all white.
region_min() { convert "$scratch/$1.png" -crop "$2" +repage -format '%[fx:minima]' info:; }
all_white() { awk -v m="$(region_min "$1" "$2")" 'BEGIN { exit !(m >= 0.9999) }'; }
rmse() {
  compare -metric RMSE "$scratch/$1.png" "$scratch/$2.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}

# Takes picture $1 after the window has shown two new frames (the light moves every frame, so
# frames that show lit objects differ); the first may have been begun before a resize. A view of
# nothing but sky does not change, so after 40 tries the picture is taken as it is.
fresh_shot() {
  local changes=0 tries=0
  shot before
  while [ "$changes" -lt 2 ] && [ "$tries" -lt 40 ]; do
    tries=$((tries + 1))
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended (waiting for $1)"
    sleep 0.5
    shot after
    [ "$(size_of after)" = "$(size_of before)" ] && [ "$(rmse before after)" = "0" ] ||
      changes=$((changes + 1))
    mv "$scratch/after.png" "$scratch/before.png"
  done
  mv "$scratch/before.png" "$scratch/$1.png"
}

resize_to() {
  xdotool windowsize "$windowId" "$1" "$2"
  local geometry
  geometry=$(xdotool getwindowgeometry "$windowId" | awk '/Geometry/ {print $2}')
  [ "$geometry" = "$1x$2" ] || fail "window is $geometry after resizing to $1x$2"
}

# Start-up takes seconds; the first drawn frame is the first picture that is not flat.
await_first_frame() {
  local drawn=0
  for _ in $(seq 1 120); do
    shot first
    if awk -v s="$(spread first)" 'BEGIN { exit !(s > 0.02) }'; then drawn=1; break; fi
    kill -0 "$demoPid" 2>/dev/null || fail "the demo ended before its first frame"
    sleep 1
  done
  [ "$drawn" -eq 1 ] || fail "no frame was drawn"
}

# Leaves the tour with a tap of Q, then gives the focus to the root window and the pointer to a
# corner no window size here reaches, so that the camera holds still; takes picture "full".
leave_tour_still() {
  xdotool key q
  fresh_shot tour-left
  xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')"
  xdotool mousemove 1599 1199
  fresh_shot full
}

# Shrinks the window to 640x480 after picture full, takes picture small and sets cropped and
# scaled to its RMSE to full's lower-left quarter and to full scaled down to a quarter.
shrink_to_quarter() {
  resize_to 640 480
  fresh_shot small
  [ "$(size_of small)" = "640x480" ] || fail "picture is $(size_of small) in a 640x480 window"
  convert "$scratch/full.png" -crop 640x480+0+480 +repage "$scratch/lower-left.png"
  convert "$scratch/full.png" -resize '640x480!' "$scratch/scaled.png"
  cropped=$(rmse small lower-left)
  scaled=$(rmse small scaled)
}
