#!/usr/bin/env bash
# The whole app in a real (virtual) X window at 1280 x 800, against a bare SDL window measured in
# the same run: cold start to the first frame, peak memory and threads with a game open, and the
# CPU and redraws of screens that stand still or loop a small animation.
#   bench/desktop_app_bench.sh [BUILD_DIR] [SECONDS]
# Without a display it runs itself in a virtual X server (software rendering). CPU covers every
# thread of the measured program (SDL's audio thread too), not the X server.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
seconds=${2:-10}
size=1280x800
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$build" "$seconds"
fi
app=$build/bench/pn_bench_desktop_app
bare=$build/bench/pn_bench_bare_window
cli=$build/app/playnook
assets=$build/assets
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

start() { "$@" >"$tmp/log" 2>/dev/null & pid=$!; }
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }
presents() { grep -c '^present ' "$tmp/log" || true; }
await_present() {
  for _ in $(seq 5000); do [ "$(presents)" -ge 1 ] && return 0; sleep 0.002; done
  echo "no frame was presented" >&2; exit 1
}
now_ns() { date +%s%N; }
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'; }
peak_mib() { awk '/^VmHWM/ { printf "%.0f\n", $2 / 1024 }' /proc/"$pid"/status; }
threads() { ls /proc/"$pid"/task | wc -l; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Milliseconds from starting a program to its first frame: the median of five runs.
first_frame_ms() {
  for _ in 1 2 3 4 5; do
    local t0; t0=$(now_ns)
    start "$@"
    await_present
    echo $(( ($(now_ns) - t0) / 1000000 ))
    stop
  done | sort -n | sed -n 3p
}

# The window point at the centre of NAME once the headless commands $1 have run (the same size
# and seed lay the screen out the same way).
centre() {
  printf '%b\nget %s\n' "$1" "$2" | "$cli" --headless --size "$size" --assets "$assets" | tail -1 |
    sed -n 's/.*"bounds":\[\([^],]*\),\([^],]*\),\([^],]*\),\([^]]*\)\].*/\1 \2 \3 \4/p' |
    awk '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }'
}

# Clicks NAME in the app's window, found after the headless commands $1, and waits $3 seconds.
click() {
  local at; at=$(centre "$1" "$2")
  [ -n "$at" ] || { echo "cannot find $2" >&2; exit 1; }
  xdotool mousemove --window "$wid" $at click 1
  xdotool mousemove 1390 890  # off the window: nothing stays under the pointer
  sleep "$3"
}

# CPU share of one core and frames presented per second over $seconds.
idle_figures() {
  local cpu0 p0 t0 cpu1 p1 t1
  cpu0=$(cpu_ns) p0=$(presents) t0=$(now_ns)
  sleep "$seconds"
  cpu1=$(cpu_ns) p1=$(presents) t1=$(now_ns)
  awk -v cpu=$((cpu1 - cpu0)) -v wall=$((t1 - t0)) -v frames=$((p1 - p0)) \
    'BEGIN { printf "%6.2f%% of a core, %5.1f frames a second", 100 * cpu / wall, frames * 1e9 / wall }'
}

echo "== the floor: a bare SDL window presenting one frame at $size"
for way in surface renderer; do
  ms=$(first_frame_ms "$bare" "$size" "$way")
  start "$bare" "$size" "$way"
  await_present
  sleep 1
  printf '  bare window (%s): first frame %4d ms, peak %3d MiB, %2d threads, idle %s\n' \
    "$way" "$ms" "$(peak_mib)" "$(threads)" "$(idle_figures)"
  stop
  [ "$way" = surface ] && bare_ms=$ms
done
start "$bare" "$size" surface
await_present
bare_peak=$(peak_mib)
stop

echo "== playnook at $size"
app_ms=$(first_frame_ms "$app" "$size" "$assets")
echo "  cold start to the launcher's first frame: $app_ms ms ($(ratio "$app_ms" "$bare_ms") x the bare window's $bare_ms ms)"

# Screens: a name, then the clicks that reach it, each as HEADLESS_PREFIX|NAME|WAIT.
open_dog='wait 1'
screens=(
  "launcher|"
  "dog-house start page|$open_dog|icon2|3"
  "cat-house start page|$open_dog|icon3|3"
  "horse-farm start page|$open_dog|icon1|3"
  "dog-house select page|$open_dog|icon2|3|wait 1\nclick icon2\nwait 3000|playBut|3"
)
worst_peak=0
for entry in "${screens[@]}"; do
  IFS='|' read -r -a parts <<<"$entry"
  start "$app" "$size" "$assets"
  await_present
  wid=$(xdotool search --sync --name '^playnook$' | head -1)
  sleep 1
  for ((i = 1; i + 2 < ${#parts[@]}; i += 3)); do click "${parts[i]}" "${parts[i + 1]}" "${parts[i + 2]}"; done
  printf '  idle on the %-22s %s, %2d threads, peak %3d MiB\n' "${parts[0]}:" "$(idle_figures)" "$(threads)" "$(peak_mib)"
  worst_peak=$(( $(peak_mib) > worst_peak ? $(peak_mib) : worst_peak ))
  stop
done
echo "  peak memory with a game open: $worst_peak MiB ($(ratio "$worst_peak" "$bare_peak") x the bare window's $bare_peak MiB)"
