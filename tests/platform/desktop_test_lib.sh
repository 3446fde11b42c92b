# Shared by the desktop tests that run a scene program in a virtual X server; sourced after the
# program was started with its output in $log and its errors in $out/app.err, its process in $pid.

fail() {
  echo "FAIL: $*"
  echo "--- app output:"; cat "$log"
  echo "--- app errors:"; cat "$out/app.err"
  exit 1
}

# How many lines of the app's output match the extended regex.
count() { grep -c -E "$1" "$log" || true; }

# Waits up to 20 s until the app's output has N lines (default 1) matching the extended regex.
await() {
  for _ in $(seq 200); do
    [ "$(count "$1")" -ge "${2:-1}" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the app ended while waiting for: $1"
    sleep 0.1
  done
  fail "no line matching: $1"
}

# Closes window $1 with the close-window program $2, the way its close button does, and checks
# that the app quits cleanly.
close_and_expect_quit() {
  "$2" "$1"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the app did not quit when its window was closed"
  wait "$pid" || fail "the app exited with status $?"
  await '^quit$'
  trap - EXIT
}
