#!/usr/bin/env bash
# The desktop backend in a real (virtual) X server: the scene program presents frames while its
# box slides and none once it stands still, answers a click and the device keys, is captured in a
# screenshot, and quits when its window is closed the way the close button closes it.
# Run under xvfb-run:  desktop_window_test.sh SCENE_APP CLOSE_WINDOW OUT_DIR
set -euo pipefail
app=$1 closer=$2 out=$3
mkdir -p "$out"
log=$out/app.log
"$app" >"$log" 2>"$out/app.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

source "$(dirname "$0")/desktop_test_lib.sh"

# The virtual time of the last presented frame.
last_present() { grep '^present ' "$log" | tail -1 | sed 's/.*t=//'; }

wid=$(timeout 20 xdotool search --sync --name '^playnook desktop test$' | head -1)
[ -n "$wid" ] || fail "no window appeared"

await '^present 1 '
await '^frame 72$'  # three seconds in; the box stopped after one
presents=$(grep -c '^present ' "$log")
[ "$presents" -ge 3 ] || fail "only $presents frames presented while the box slid"
[ "$(last_present)" -le 2000 ] || fail "a frame was presented at t=$(last_present) with nothing changed"

xdotool mousemove --window "$wid" 320 340 click 1
await '^clicked '
clicked=$(grep '^clicked ' "$log" | sed 's/.*t=//')
for _ in $(seq 50); do [ "$(last_present)" -ge "$clicked" ] && break; sleep 0.1; done
[ "$(last_present)" -ge "$clicked" ] || fail "the click changed the screen but no frame was presented"

xdotool key XF86Back Menu XF86Search a
await '^key other$'
keys=$(grep '^key ' "$log" | tr '\n' ' ')
[ "$keys" = "key back key menu key search key other " ] || fail "keys came as: $keys"

import -window "$wid" "$out/window.png"
[ "$(identify -format %wx%h "$out/window.png")" = 640x480 ] || fail "the screenshot is not 640x480"
rgb() { convert "$out/window.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
[ "$(rgb 5 470)" = 255,255,255 ] || fail "the background at (5,470) is $(rgb 5 470), not white"

close_and_expect_quit "$wid" "$closer"
echo "presented $(grep -c '^present ' "$log") frames; screenshot in $out/window.png"
