#!/usr/bin/env bash
# Builds compare_densities and prints how far lirvo-size's three density
# formulas lie from the reference equations of state for R22, R404A and
# R134a (docs/classic-densities.md explains the tables).
# Usage: bench/compare_densities.sh [build dir, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}

scripts/deps.sh
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DLIRVO_BUILD_BENCHMARKS=ON >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLIRVO_BUILD_BENCHMARKS=ON \
        -DLIRVO_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target compare_densities >/dev/null
"$build/bench/compare_densities"
