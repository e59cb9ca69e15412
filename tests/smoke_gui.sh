#!/usr/bin/env bash
# The real program on a virtual display: the About window comes up alone,
# the main window follows at the timer's tick, closing it ends the program
# with exit code 0. Usage: smoke_gui.sh LIRVO_PR XWIN (run under xvfb-run).
set -u
program=$1
xwin=$2
about="О программе..."
main="Расчёт необходимого диаметра трубопровода"

wait_for() { # predicate, seconds
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  return 1
}
titles() { "$xwin" list; }

"$program" &
pid=$!
fail() { echo "FAIL: $1"; echo "windows:"; titles; kill "$pid" 2>/dev/null; exit 1; }

wait_for 'titles | grep -qxF "$about"' 10 || fail "the About window did not appear"
titles | grep -qxF "$main" && fail "the main window showed before the About window closed"
echo "About window on screen alone"
wait_for 'titles | grep -qxF "$main"' 16 || fail "the main window did not follow the About window"
titles | grep -qxF "$about" && fail "the About window stayed after the tick"
echo "main window on screen after the tick"
"$xwin" close "$main" || fail "could not ask the main window to close"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "closed; exit code 0"
