#!/usr/bin/env bash
# The desktop program against a minimal Qt 6 window, on one virtual display in
# one run: time from launch to the first window on screen (the About window;
# the minimal window's only one), and resident memory once the main window is
# up. Target: both within 1.2 times the minimal window's.
#
# "On screen" is timed two ways. Mapped: the window system shows the window,
# its contents not yet drawn. Drawn: its first frame is in it too, which is
# when a person sees it. The two differ in where text work falls: the minimal
# window loads its fonts when it first paints, after it is mapped; the About
# window sizes its labels to their text, so its fonts load before.
# Usage: bench/bench_gui.sh [build dir] [runs]   (a build with tests and
# benchmarks: cmake -DLIRVO_BUILD_BENCHMARKS=ON)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
xwin="$build/tests/xwin"
lirvo="$build/ui/classic/Lirvo_pr"
minimal="$build/bench/minimal_window"
export LC_ALL=C.UTF-8

. "$(dirname "${BASH_SOURCE[0]}")/gui_common.sh"

about="О программе..."
startup "$minimal" Minimal wait >/dev/null # warm the caches for both
startup "$lirvo" "$about" wait >/dev/null
declare -A times
for _ in $(seq "$runs"); do
  for stage in wait drawn; do
    times[m_$stage]+="$(startup "$minimal" Minimal $stage) "
    times[l_$stage]+="$(startup "$lirvo" "$about" $stage) "
  done
done
for key in m_wait l_wait m_drawn l_drawn; do
  times[$key]=$(printf '%s\n' ${times[$key]} | median)
done

m_rss=$(memory "$minimal" Minimal)
l_rss=$(memory "$lirvo" "Расчёт необходимого диаметра трубопровода") # after the About window's tick

awk -v mw="${times[m_wait]}" -v lw="${times[l_wait]}" -v md="${times[m_drawn]}" -v ld="${times[l_drawn]}" \
    -v mr="$m_rss" -v lr="$l_rss" -v n="$runs" 'BEGIN {
  printf "start-up to the first window mapped, median of %d (us): minimal %d, Lirvo_pr %d, ratio %.2f\n", n, mw, lw, lw / mw;
  printf "start-up to the first window drawn, median of %d (us): minimal %d, Lirvo_pr %d, ratio %.2f\n", n, md, ld, ld / md;
  printf "resident memory with the main window up (KB): minimal %d, Lirvo_pr %d, ratio %.2f\n", mr, lr, lr / mr;
}'
