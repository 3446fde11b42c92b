#!/usr/bin/env bash
# The save and print dialogs on the desktop, in a real (virtual) X server, opened from the final
# page of the horse-farm game in the whole app: the launcher's icon opens the game, the program
# sends it to its final page, and the page's own save and print buttons open the system dialogs,
# which are captured in screenshots over the page. A cancelled dialog leaves nothing behind, an
# accepted save writes the bytes the game offered (asking before it replaces a file), printing to
# a file gives a PDF page of the picture as a bitmap; while a dialog is open the game window keeps
# showing its picture when uncovered or resized; the clock does not make up the time spent in a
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
# A bare X server has no window manager and keeps no copy of a covered window: a dialog opens at
# the screen's top-left corner and has to be given the keyboard, and whatever a dialog uncovers
# shows what the app paints there again. The app's window moves to X Y before a kind of dialog
# opens, for the dialog to cover only a part of the page in the screenshots.
place_window() { xdotool windowmove "$wid" "$1" "$2"; }
# Waits for a dialog window titled $1, keeps its id in $dialog and gives it the keyboard.
open_dialog() {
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
# Waits until the app shows $1 windows of its own (a question window has no title to look for),
# else fails with $2.
await_windows() {
  for _ in $(seq 200); do
    [ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "$2"
}
# The first frame shown after a dialog comes right after it: no time spent in it was played back.
check_no_catch_up() {
  local before after
  before=$(time_of "$1") after=$(time_of '^shown after dialog ')
  [ $((after - before)) -lt 500 ] || fail "the clock went on from t=$before to t=$after across the dialog"
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
# Where the program said the object NAME is, as "X Y" in the window.
place_of() {
  local place
  place=$(grep -E "^button $1 " "$log" | tail -1 | cut -d' ' -f3-)
  [ -n "$place" ] || fail "the program told no place for $1"
  echo "$place"
}
# Clicks the object NAME where the program said it is.
click_on() {
  # shellcheck disable=SC2046  # "X Y"
  click $(place_of "$1")
}
# How many pixels of the window's picture $2 differ from $1 (both of the window's size).
pixels_changed() { compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# With the dialog open: moving it over the window and away, and growing the window, leave the
# window showing the picture it showed as the dialog opened ($1). The window keeps its size.
check_repainted_during_dialog() {
  local before=$1 size
  size=$(identify -format '%wx%h' "$before")
  xdotool windowmove "$dialog" 820 170
  sleep 0.5
  xdotool windowmove "$dialog" -3000 -3000  # off the screen: the whole window is uncovered
  sleep 0.7
  import -window "$wid" "$out/uncovered.png"
  [ "$(pixels_changed "$before" "$out/uncovered.png")" -lt 500 ] ||
    fail "the window was not repainted once the dialog uncovered it (see uncovered.png)"
  xdotool windowsize "$wid" 900 700
  sleep 0.7
  import -window "$wid" "$out/grown.png"
  convert "$out/grown.png" -crop "$size+0+0" +repage "$out/grown-picture.png"
  [ "$(pixels_changed "$before" "$out/grown-picture.png")" -lt 500 ] ||
    fail "the window did not show its picture again when it grew during the dialog (see grown.png)"
  xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
  sleep 0.3
  xdotool windowfocus --sync "$dialog"
}

wid=$(timeout 20 xdotool search --sync --name '^playnook dialogs test$' | head -1)
[ -n "$wid" ] || fail "no window appeared"

# The launcher's first icon opens the horse-farm game; the program moves it on to the final page.
await '^button icon1 '
click_on icon1
await '^screen startPage '
await '^screen finalPage '
await '^button replayBut '  # the last of the final page's buttons, told once they stand still

# Save, cancelled, and the window repainted while the dialog is open. The pointer rests on the
# button first, so that the picture before the dialog is the one it holds.
place_window 800 150
# shellcheck disable=SC2046  # "X Y"
xdotool mousemove --window "$wid" $(place_of saveBut)
sleep 0.5
import -window "$wid" "$out/before-dialog.png"
click_on saveBut
open_dialog 'Save the picture'
import -window root "$out/save-dialog.png"
check_repainted_during_dialog "$out/before-dialog.png"
xdotool key Escape
await_closed 'Save the picture'
await '^save answered ' 1
await '^shown after dialog ' 1
check_no_catch_up '^save answered '
[ -z "$(find "$out" -name '*.jpg' ! -name offered.jpg)" ] || fail "a cancelled save wrote a file"

# Save, accepted under a name the user typed: exactly the offered bytes.
click_on saveBut
open_dialog 'Save the picture'
xdotool key ctrl+a type --delay 20 "$out/saved/picture.jpg"
xdotool key Return
await '^save answered ' 2
[ -s "$out/offered.jpg" ] || fail "the game offered no picture"
cmp "$out/offered.jpg" "$out/saved/picture.jpg" || fail "the saved file is not the offered bytes"
[ "$(identify -format '%m %wx%h' "$out/saved/picture.jpg")" = "JPEG 800x480" ] || fail "the saved picture is not an 800x480 JPEG"

# Save over that file: the dialog asks first, and only then replaces it.
echo "an older picture" >"$out/saved/picture.jpg"
click_on saveBut
open_dialog 'Save the picture'
xdotool key ctrl+a type --delay 20 "$out/saved/picture.jpg"
xdotool key Return
await_windows 3 "the save dialog did not ask before replacing the file"
[ "$(count '^save answered ')" -eq 2 ] && [ "$(cat "$out/saved/picture.jpg")" = "an older picture" ] ||
  fail "an existing file was replaced without asking"
sleep 1  # for the question to be drawn
import -window root "$out/save-replace.png"
xdotool key alt+r
await '^save answered ' 3
cmp "$out/offered.jpg" "$out/saved/picture.jpg" || fail "the confirmed save did not replace the file"

# Print, cancelled.
place_window 400 200
click_on printBut
open_dialog 'Print'
import -window root "$out/print-dialog.png"
xdotool key Escape
await_closed 'Print'
await '^print answered ' 1
await '^shown after dialog ' 4
check_no_catch_up '^print answered '
[ -z "$(ls -A "$out/print")" ] || fail "a cancelled print wrote a file"

# Print to a file: the picture fits one page, which holds it as one bitmap.
click_on printBut
open_dialog 'Print'
xdotool key Down alt+p
await '^print answered ' 2
await_closed 'Print'
pdf=$out/print/output.pdf
for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
[ -s "$pdf" ] || fail "printing to a file wrote no PDF"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] || fail "the printed PDF has not one page"
[ "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" = 1 ] || fail "the printed page is not one bitmap"
pdfimages -png "$pdf" "$out/print/page"
colours=$(identify -format %k "$out/print/page-000.png")
[ "$colours" -gt 100 ] || fail "the printed bitmap shows only $colours colours, not the picture"

# The app goes on answering clicks, then quits when its window is closed.
click_on replayBut
await '^screen startPage ' 2
close_and_expect_quit "$wid" "$closer"
echo "screenshots in $out: save-dialog.png save-replace.png print-dialog.png uncovered.png grown.png"
