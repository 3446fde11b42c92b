#!/usr/bin/env bash
# Measures the desktop backend's CPU use on a still, launcher-like screen: a picture, three icons
# and a banner, nothing moving. Target: no frame redrawn while idle, under 1% of one core.
#   bench/desktop_idle_cpu.sh [BUILD_DIR] [SECONDS]
# Without a display it runs itself in a virtual X server. The figure covers every thread of the
# app (including SDL's audio thread), not the X server.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds"
fi
app=$build/tests/platform/desktop_scene_app
log=$(mktemp)
"$app" idle >"$log" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

# Nanoseconds that all the app's threads have run so far.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'; }
presents() { grep -c '^present ' "$log" || true; }

for _ in $(seq 100); do [ "$(presents)" -ge 1 ] && break; sleep 0.1; done
sleep 1  # start-up is over
cpu0=$(cpu_ns) presents0=$(presents) t0=$(date +%s%N)
sleep "$seconds"
cpu1=$(cpu_ns) presents1=$(presents) t1=$(date +%s%N)
awk -v cpu=$((cpu1 - cpu0)) -v wall=$((t1 - t0)) -v redraws=$((presents1 - presents0)) 'BEGIN {
  printf "idle launcher-like screen: %.2f%% of one core over %.1f s; frames redrawn while idle: %d\n",
         100 * cpu / wall, wall / 1e9, redraws
}'
