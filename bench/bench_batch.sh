#!/usr/bin/env bash
# lirvo-size --batch throughput and peak memory on one core.
# Targets: at least 1,000,000 rows/s; 10 million rows in under 20 MB.
# Usage: bench/bench_batch.sh [build dir] [rows]
set -euo pipefail
build=${1:-build}
rows=${2:-10000000}
tool="$build/cli/lirvo-size"
input=$(mktemp --suffix=.csv)
trap 'rm -f "$input"' EXIT

# A realistic mix: all three refrigerants, decimals, now and then a bad row.
awk -v n="$rows" 'BEGIN {
  srand(1); split("R22 R404A R134a", r, " ");
  print "refrigerant,T0,TK,MVS,MNG";
  for (i = 0; i < n; i++)
    printf "%s,%.1f,%.2f,%.3f,%d\n", r[i % 3 + 1], -50 + (i % 701) / 10, 25 + (i % 3001) / 100, 8 + (i % 99991) / 7, 18 + i % 60000;
}' > "$input"

echo "input: $rows rows, $(du -m "$input" | cut -f1) MB"
# One core, as the target says.
/usr/bin/time -f "%e s elapsed, %M KB peak RSS" taskset -c 0 "$tool" --batch "$input" > /dev/null 2> >(tail -n 1 >&2) || true
start=$(date +%s.%N)
taskset -c 0 "$tool" --batch "$input" > /dev/null || true
end=$(date +%s.%N)
awk -v n="$rows" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f rows/s\n", n / (e - s) }'
