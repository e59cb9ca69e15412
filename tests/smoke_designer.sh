#!/usr/bin/env bash
# The real line designer on a virtual display: it opens the circuit file it
# is given, in English or in Russian after the locale, and ends with exit
# code 0 when its window is closed with nothing unsaved. A file it cannot
# read leaves it running with a new circuit instead of ending it.
# Usage: smoke_designer.sh LIRVO_DESIGNER LIRVO_DESIGN XWIN (under xvfb-run).
set -u
designer=$1
design=$2
xwin=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$design" --example > "$work/plant.json" || { echo "FAIL: lirvo-design --example"; exit 1; }
printf '{"format": "lirvo-circuit", "version": 1,' > "$work/broken.json"

wait_for() { # predicate, seconds
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  return 1
}
titles() { LC_ALL=C.UTF-8 "$xwin" list; }
fail() { echo "FAIL: $1"; echo "windows:"; titles; kill "$pid" 2>/dev/null; exit 1; }

# Starts the designer on a file under a locale, checks the title, closes it.
run() { # locale, file, expected title
  expected=$3
  LC_ALL=$1 "$designer" "$2" &
  pid=$!
  wait_for 'titles | grep -qxF "$expected"' 15 || fail "no window titled '$expected' under $1"
  echo "on screen: $expected"
  "$xwin" close "$expected" || fail "could not ask '$expected' to close"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the designer did not end when its window closed"
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
  echo "closed; exit code 0"
}

run C.UTF-8 "$work/plant.json" "plant.json — Lirvo line designer"
run ru_RU.UTF-8 "$work/plant.json" "plant.json — Lirvo — проектирование трубопроводов"

# A broken file: the error is shown over a new circuit, and the program lives.
LC_ALL=C.UTF-8 "$designer" "$work/broken.json" &
pid=$!
wait_for 'titles | grep -qxF "Untitled — Lirvo line designer"' 15 || fail "no new circuit after a broken file"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the designer ended after a broken file"
titles | grep -qvxF "Untitled — Lirvo line designer" || fail "no message about the broken file"
echo "broken file reported, new circuit on screen"
kill "$pid"; wait "$pid" 2>/dev/null
echo "PASS"
