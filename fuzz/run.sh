#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time on a copy of
# its committed seeds. A finding fails the run and leaves its input in
# fuzz/findings/; turn it into a regression case in the ordinary tests.
# Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/deps.sh

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLIRVO_FUZZ=ON -DLIRVO_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_reader fuzz_writer fuzz_run fuzz_batch fuzz_fluids fuzz_circuit fuzz_plantfile

mkdir -p fuzz/findings
status=0
for target in reader writer run batch fluids circuit plantfile; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/"
  echo "== fuzz_$target, ${seconds}s"
  if ! build-fuzz/fuzz/fuzz_$target "$work" -max_total_time="$seconds" -rss_limit_mb=512 -max_len=8192 -timeout=10 \
       -artifact_prefix="fuzz/findings/$target-" -print_final_stats=1 2>"$work.log"; then
    status=1
    grep -E "property broken|ERROR|runtime error" "$work.log" | head -n 5
    echo "fuzz_$target: finding kept in fuzz/findings/"
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$work.log" || true
  rm -rf "$work" "$work.log"
done
exit $status
