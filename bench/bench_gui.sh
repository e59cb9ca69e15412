#!/usr/bin/env bash
# The desktop program against a minimal Qt 6 window, on one virtual display in
# one run: time from launch to the first window on screen (the About window;
# the minimal window's only one), and resident memory once the main window is
# up. Target: both within 1.2 times the minimal window's.
# Usage: bench/bench_gui.sh [build dir] [runs]   (a build with tests and
# benchmarks: cmake -DLIRVO_BUILD_BENCHMARKS=ON)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
xwin="$build/tests/xwin"
lirvo="$build/ui/Lirvo_pr"
minimal="$build/bench/minimal_window"
export LC_ALL=C.UTF-8

# Milliseconds from launch until a window titled $2 is mapped.
startup() {
  local start end pid
  start=$(date +%s%N)
  "$1" & pid=$!
  "$xwin" wait "$2"
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000 ))
}

# Resident set in KB once the window titled $2 is up and has settled.
memory() {
  local pid rss
  "$1" & pid=$!
  "$xwin" wait "$2"
  sleep 1
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$rss"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

startup "$minimal" Minimal >/dev/null # warm the caches for both
startup "$lirvo" "О программе..." >/dev/null
m_times=(); l_times=()
for _ in $(seq "$runs"); do
  m_times+=("$(startup "$minimal" Minimal)")
  l_times+=("$(startup "$lirvo" "О программе...")")
done
m_start=$(printf '%s\n' "${m_times[@]}" | median)
l_start=$(printf '%s\n' "${l_times[@]}" | median)

m_rss=$(memory "$minimal" Minimal)
l_rss=$(memory "$lirvo" "Расчёт необходимого диаметра трубопровода") # after the About window's tick

awk -v ms="$m_start" -v ls="$l_start" -v mr="$m_rss" -v lr="$l_rss" -v n="$runs" 'BEGIN {
  printf "start-up to first window, median of %d (us): minimal %d, Lirvo_pr %d, ratio %.2f\n", n, ms, ls, ls / ms;
  printf "resident memory with the main window up (KB): minimal %d, Lirvo_pr %d, ratio %.2f\n", mr, lr, lr / mr;
}'
