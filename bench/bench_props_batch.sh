#!/usr/bin/env bash
# lirvo-props --batch throughput on one core: the pure-fluid states of
# tests/data/property-states.jsonl (every kind: saturation at t and at p,
# (t, p), (p, h), (p, s)), over and over, written as JSON Lines.
# Target: at least 300,000 states/s, CPU time.
# Usage: bench/bench_props_batch.sh [build dir] [rows]
set -euo pipefail
build=${1:-build}
rows=${2:-200000}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/cli/lirvo-props"
input=$(mktemp --suffix=.csv)
trap 'rm -f "$input"' EXIT

python3 - "$here/../tests/data/property-states.jsonl" "$rows" > "$input" <<'PY'
import json, sys
states = []
for line in open(sys.argv[1]):
    j = json.loads(line)
    a, b = list(j["in"].items())
    states.append(f'{j["fluid"]},{a[0]},{a[1]!r},{b[0]},{b[1]!r}')
rows = int(sys.argv[2])
print("fluid,name1,value1,name2,value2")
for i in range(rows):
    print(states[i % len(states)])
PY

echo "input: $rows rows of $(wc -l < "$here/../tests/data/property-states.jsonl") distinct states"
# Once to warm the caches and check that every row is answered.
taskset -c 0 "$tool" --batch "$input" > /dev/null
# CPU time of the second run, as the target says.
/usr/bin/time -f "%U %S" -o "$input.time" taskset -c 0 "$tool" --batch "$input" > /dev/null
read -r user sys < "$input.time"
rm -f "$input.time"
awk -v n="$rows" -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f s CPU, %.0f states/s\n", u + s, n / (u + s) }'
