#!/usr/bin/env bash
# Re-renders every committed picture after an intended visual change: the golden-frame references
# in tests/golden/reference/ and the pictures in docs/: the tour stills, the overlay, the six
# views, the animated stretch of the tour and the guide's side-by-side pictures of the settings.
# Look at them before committing. After each step a line on standard error says how far it is;
# the capture tool shows its stills' progress too.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
build="${VANTORRICK_BUILD_DIR:-$here/build}"
export LIBGL_ALWAYS_SOFTWARE=1

# Every view, as the view setting lists them (final|hdr|...).
read -r -a views <<<"$("$build/run/vantorrick" --list-settings |
  awk '$1 == "view" { gsub(/\|/, " ", $3); print $3 }')"
steps=$((7 + ${#views[@]}))
stepsDone=0
minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
# The time left is guessed from the steps so far, as if every step took as long.
step_done() {
  stepsDone=$((stepsDone + 1))
  local line
  line="refresh-pictures: $stepsDone of $steps steps, $(minutes "$SECONDS") elapsed"
  [ "$stepsDone" -eq "$steps" ] ||
    line+=", about $(minutes $((SECONDS * (steps - stepsDone) / stepsDone))) left"
  echo "$line" >&2
}

cd "$build/run"
SECONDS=0
VANTORRICK_REFRESH_GOLDEN=1 xvfb-run -a -s "$(<"$here/scripts/xvfb-server-args")" \
  ../tests/test_golden --gtest_brief=1
echo "refreshed $here/tests/golden/reference/"
step_done

frames="$build/pictures"
rm -rf "$frames"
times=(3 11 17.28 30 64.8)
./vantorrick-capture --out "$frames" "${times[@]}"
for t in "${times[@]}"; do
  convert "$frames/tour-$t.png" -resize 640x480 -quality 85 "$here/docs/tour-$t.jpg"
  echo "refreshed $here/docs/tour-$t.jpg"
done
step_done

# Looking inside a frame: the overlay (its corner, at full size so its text reads), the six views
# at one time, and four seconds of the tour across the switch from mirror to glass at 7 s.
./vantorrick-capture --overlay --out "$frames/overlay" 11
convert "$frames/overlay/tour-11-overlay.png" -crop 800x600+0+0 +repage -quality 90 \
  "$here/docs/overlay-11.jpg"
echo "refreshed $here/docs/overlay-11.jpg"
step_done
# The settings panel (F3), open over the frame: the frame's right part at full size.
./vantorrick-capture --panel --out "$frames/panel" 11
convert "$frames/panel/tour-11-panel.png" -crop 560x960+720+0 +repage -quality 90 \
  "$here/docs/panel-11.jpg"
echo "refreshed $here/docs/panel-11.jpg"
step_done
for view in "${views[@]}"; do
  ./vantorrick-capture --view "$view" --out "$frames/$view" 11
  convert "$frames/$view/tour-11-$view.png" -resize 426x320 -quality 85 "$here/docs/view-$view.jpg"
  echo "refreshed $here/docs/view-$view.jpg"
  step_done
done
mapfile -t stretch < <(seq -f '%.1f' 5 0.1 8.9)
./vantorrick-capture --out "$frames/stretch" "${stretch[@]}"
step_done
stills=()
for t in "${stretch[@]}"; do stills+=("$frames/stretch/tour-$t.png"); done
convert -delay 10 -loop 0 "${stills[@]}" -resize 640x480 -quality 92 -define webp:method=6 \
  "$here/docs/tour.webp"
echo "refreshed $here/docs/tour.webp ($(du -h "$here/docs/tour.webp" | cut -f1))"
step_done

# The guide's side-by-side pictures (docs/frame.md): the same tour frame rendered with one setting
# changed, labelled and put next to one another. They need the capture tool's --set; without it,
# or without one of the settings a picture changes, that picture is skipped with a message.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
settings=$(./vantorrick-capture --list-settings 2>/dev/null) || settings=""

# side_by_side NAME TIME CROP "LABEL|SETTING=VALUE SETTING=VALUE" ...: one capture per panel at
# tour time TIME, cropped to CROP (an ImageMagick geometry, or "full" for the whole frame at
# half size), labelled, and appended left to right into docs/NAME.jpg.
side_by_side() {
  local name=$1 time=$2 crop=$3
  shift 3
  local panels=() index=0 panel label sets setting
  for panel in "$@"; do
    label=${panel%%|*}
    sets=()
    for setting in ${panel#*|}; do
      if ! grep -Eq "(^|[^[:alnum:]-])${setting%%=*}([^[:alnum:]-]|$)" <<<"$settings"; then
        echo "skipped $here/docs/$name.jpg: the capture tool has no setting ${setting%%=*}"
        return 0
      fi
      sets+=(--set "$setting")
    done
    ./vantorrick-capture "${sets[@]}" --out "$frames/$name/$index" "$time" >/dev/null
    local geometry=(-resize 640x480)
    [ "$crop" = full ] || geometry=(-crop "$crop" +repage)
    convert "$frames/$name/$index/tour-$time.png" "${geometry[@]}" \
      -background black -fill white -font "$font" -pointsize 22 \
      -gravity north -splice 0x34 -annotate +0+5 "$label" "$frames/$name/panel-$index.png"
    panels+=("$frames/$name/panel-$index.png")
    index=$((index + 1))
  done
  convert "${panels[@]}" -background black -splice 4x0 +append -chop 4x0 -quality 85 \
    "$here/docs/$name.jpg"
  echo "refreshed $here/docs/$name.jpg"
}

if [ -z "$settings" ]; then
  echo "skipped the guide's setting pictures: vantorrick-capture --list-settings failed" \
    "(this build's capture tool has no --set)"
else
  # The light cube in plain view above the figure's head, at full size.
  side_by_side frame-bloom 13 560x420+310+0 "bloom off|bloom=off" "bloom on|bloom=on"
  side_by_side frame-shadows 30 640x480+0+480 "hard shadows|shadows=hard" \
    "soft shadows|shadows=soft"
  side_by_side frame-exposure 11 full "exposure 0.5|exposure=0.5" "exposure 1|exposure=1" \
    "exposure 2|exposure=2"
  side_by_side frame-tone-curve 11 full "filmic|tone-curve=filmic" \
    "reinhard|tone-curve=reinhard" "clamp|tone-curve=clamp"
  # figure is the tour's start figure, and the tour has switched it once by 11 s.
  side_by_side frame-figure 11 full "mirror|figure=glass refractive-index=1.1" \
    "glass, index 1.1|figure=mirror refractive-index=1.1"
  # The far floor and rug at full size, right of the figure.
  side_by_side frame-anisotropy 11 560x240+720+520 "trilinear|anisotropy=1" \
    "16x anisotropic|anisotropy=16"
  # The figure's head and the cornice at full size.
  side_by_side frame-antialiasing 11 400x300+520+100 "off|antialiasing=off" \
    "fxaa|antialiasing=fxaa"
  # The glass figure at full size.
  side_by_side frame-probe-parallax 11 360x480+380+240 "probe at infinity|probe-parallax=off" \
    "box-projected probe|probe-parallax=box"
  # A figure and sky of the user's own, which the asset generator makes for this picture.
  side_by_side frame-own-files 11 full \
    "your figure and HDR sky: mirror|figure=glass figure-model=resources/samples/figure.gltf sky=resources/samples/sky.hdr" \
    "glass|figure=mirror figure-model=resources/samples/figure.gltf sky=resources/samples/sky.hdr"
  side_by_side frame-own-sky 17.28 full \
    "the HDR sky through the windows|figure-model=resources/samples/figure.gltf sky=resources/samples/sky.hdr"
  # The near floor's seams at full size, where the tour sweeps over them after its hold.
  side_by_side frame-seam-highlights 32 480x300+120+656 "off|specular-aa=off" "on|specular-aa=on"
fi
step_done
