#!/usr/bin/env bash
# The real app in a (virtual) X window: it shows the launcher with its three icons, a screenshot
# of it lands in the output folder, and the exit button quits.
# Run under xvfb-run:  launcher_window_test.sh PLAYNOOK ASSETS OUT_DIR
set -euo pipefail
app=$1 assets=$2 out=$3
mkdir -p "$out"
"$app" --assets "$assets" --size 800x600 >"$out/app.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
fail() {
  echo "FAIL: $*"
  cat "$out/app.log"
  exit 1
}

wid=$(timeout 20 xdotool search --sync --name '^playnook$' | head -1)
[ -n "$wid" ] || fail "no window appeared"
sleep 2  # the pictures load between frames
import -window "$wid" "$out/launcher.png"
[ "$(identify -format %wx%h "$out/launcher.png")" = 800x600 ] || fail "the screenshot is not 800x600"
# Inside each icon's frame (40,150 360x198; 426,150; 220,366 380x198) the picture is drawn: the
# colours there differ from one another, which a blank or failed picture would not give.
for point in "220,249" "606,249" "410,465"; do
  colours=$(convert "$out/launcher.png" -crop "60x40+${point%,*}+${point#*,}" +repage -unique-colors -format %w info:)
  [ "$colours" -gt 20 ] || fail "the icon at $point shows only $colours colours"
done

# The exit button fills the bottom-right 60 x 60 pixels.
xdotool mousemove --window "$wid" 770 570 click 1
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the exit button did not quit the app"
wait "$pid" || fail "the app exited with status $?"
trap - EXIT
echo "screenshot in $out/launcher.png"
