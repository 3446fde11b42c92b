#!/usr/bin/env bash
# The save and print dialogs on the desktop, in a real (virtual) X server: the scene program's save
# and print buttons open the system dialogs, which are captured in screenshots; a cancelled dialog
# leaves nothing behind, an accepted save writes the offered bytes (asking before it replaces a
# file), printing to a file gives a one-page PDF; the clock does not make up the time spent in a
# dialog, and the app goes on answering clicks and quits when its window is closed.
# Run under xvfb-run:  desktop_dialogs_test.sh DIALOGS_APP CLOSE_WINDOW OUT_DIR
set -euo pipefail
app=$1 closer=$2 out=$3
rm -rf "$out"
mkdir -p "$out/home" "$out/saved" "$out/print"
log=$out/app.log
# A home of its own, so that the dialogs neither read nor change the user's settings; printing to
# a file writes into the working folder.
(cd "$out/print" && HOME=$out/home NO_AT_BRIDGE=1 exec "$app" "$out") >"$log" 2>"$out/app.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

source "$(dirname "$0")/desktop_test_lib.sh"

# The virtual time in the last line matching the regex.
time_of() { grep -E "$1" "$log" | tail -1 | sed 's/.*t=//'; }
# Waits for a dialog window titled $1 and gives it the keyboard (a bare X server has no window
# manager to do that).
open_dialog() {
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1) || true
  [ -n "$dialog" ] || fail "no '$1' dialog appeared"
  xdotool windowfocus --sync "$dialog"
  sleep 1.5  # real time the clock must not make up afterwards
}
await_closed() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" || true)" ] && return 0
    sleep 0.1
  done
  fail "the '$1' dialog did not close"
}
# The first frame shown after a dialog comes right after it: no time spent in it was played back.
check_no_catch_up() {
  local before after
  before=$(time_of "$1") after=$(time_of '^shown after dialog ')
  [ $((after - before)) -lt 500 ] || fail "the clock went on from t=$before to t=$after across the dialog"
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
save_button() { click 120 360; }
print_button() { click 320 360; }

wid=$(timeout 20 xdotool search --sync --name '^playnook dialogs test$' | head -1)
[ -n "$wid" ] || fail "no window appeared"
await '^present 1 '

# Save, cancelled.
save_button
open_dialog 'Save the picture'
import -window root "$out/save-dialog.png"
xdotool key Escape
await_closed 'Save the picture'
await '^saved ' 1
await '^shown after dialog ' 1
check_no_catch_up '^save '
[ -z "$(find "$out" -name '*.jpg' ! -name offered.jpg)" ] || fail "a cancelled save wrote a file"

# Save, accepted under a name the user typed: exactly the offered bytes.
save_button
open_dialog 'Save the picture'
xdotool key ctrl+a type --delay 20 "$out/saved/picture.jpg"
xdotool key Return
await '^saved ' 2
cmp "$out/offered.jpg" "$out/saved/picture.jpg" || fail "the saved file is not the offered bytes"
[ "$(identify -format '%m %wx%h' "$out/saved/picture.jpg")" = "JPEG 800x480" ] || fail "the saved picture is not an 800x480 JPEG"

# Save over that file: the dialog asks first, and only then replaces it.
echo "an older picture" >"$out/saved/picture.jpg"
save_button
open_dialog 'Save the picture'
xdotool key ctrl+a type --delay 20 "$out/saved/picture.jpg"
xdotool key Return
sleep 1.5
[ "$(count '^saved ')" -eq 2 ] || fail "an existing file was replaced without asking"
import -window root "$out/save-replace.png"
xdotool key alt+r
await '^saved ' 3
cmp "$out/offered.jpg" "$out/saved/picture.jpg" || fail "the confirmed save did not replace the file"

# Print, cancelled.
print_button
open_dialog 'Print'
import -window root "$out/print-dialog.png"
xdotool key Escape
await_closed 'Print'
await '^print started=0 ' 1
await '^shown after dialog ' 4
check_no_catch_up '^print started=0 '

# Print to a file: one page of the printable size the dialog reported.
print_button
open_dialog 'Print'
xdotool key Down alt+p
await '^printed ' 1
await_closed 'Print'
for _ in $(seq 50); do [ -s "$out/print/output.pdf" ] && break; sleep 0.1; done
[ -s "$out/print/output.pdf" ] || fail "printing to a file wrote no PDF"
[ "$(pdfinfo "$out/print/output.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] || fail "the printed PDF has not one page"
[ "$(pdfimages -list "$out/print/output.pdf" | tail -n +3 | wc -l)" = 1 ] || fail "the printed page is not one bitmap"

# The app goes on, then quits when its window is closed.
click 520 360
await '^clicked '
close_and_expect_quit "$wid" "$closer"
echo "screenshots in $out: save-dialog.png save-replace.png print-dialog.png"
