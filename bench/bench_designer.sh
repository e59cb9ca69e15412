#!/usr/bin/env bash
# The line designer against a minimal Qt 6 window, on one virtual display in
# one run: time from launch to its window on screen (mapped, and drawn with
# its first design, tables and charts), and resident memory once it is up.
# Target: both within 1.5 times the minimal window's (it loads more: charts,
# translations and the equations of state of its default refrigerant). The
# minimal window is given the designer's size, 1360 x 880, so both carry the
# same backing store.
# Usage: bench/bench_designer.sh [build dir] [runs]   (a build with tests and
# benchmarks: cmake -DLIRVO_BUILD_BENCHMARKS=ON)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$runs"
fi
xwin="$build/tests/xwin"
designer="$build/ui/designer/lirvo-designer"
minimal_program="$build/bench/minimal_window"
minimal() { exec "$minimal_program" 1360 880; }
export LC_ALL=C.UTF-8
# A clean profile each run: no recent files, no saved geometry.
export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/gui_common.sh"

title="Untitled — Lirvo line designer"
startup minimal Minimal wait >/dev/null # warm the caches for both
startup "$designer" "$title" wait >/dev/null
declare -A times
for _ in $(seq "$runs"); do
  for stage in wait drawn; do
    times[m_$stage]+="$(startup minimal Minimal $stage) "
    times[d_$stage]+="$(startup "$designer" "$title" $stage) "
  done
done
for key in m_wait d_wait m_drawn d_drawn; do
  times[$key]=$(printf '%s\n' ${times[$key]} | median)
done

m_rss=$(memory minimal Minimal)
d_rss=$(memory "$designer" "$title")

awk -v mw="${times[m_wait]}" -v dw="${times[d_wait]}" -v md="${times[m_drawn]}" -v dd="${times[d_drawn]}" \
    -v mr="$m_rss" -v dr="$d_rss" -v n="$runs" 'BEGIN {
  printf "start-up to the window mapped, median of %d (us): minimal %d, lirvo-designer %d, ratio %.2f\n", n, mw, dw, dw / mw;
  printf "start-up to the window drawn, median of %d (us): minimal %d, lirvo-designer %d, ratio %.2f\n", n, md, dd, dd / md;
  printf "resident memory with the window up (KB): minimal %d, lirvo-designer %d, ratio %.2f\n", mr, dr, dr / mr;
}'
