# The measurements the start-up benchmarks share; sourced, needs $xwin.

# Microseconds from launch until a window titled $2 is on screen; $3 is
# "wait" (mapped) or "drawn" (first frame drawn).
startup() {
  local start end pid
  start=$(date +%s%N)
  "$1" & pid=$!
  "$xwin" "$3" "$2"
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

