#!/usr/bin/env bash
# Builds everything and runs every test: the Release build, then the engine,
# platform and command-line tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the web page in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
      -DLIRVO_SANITIZE=ON -DLIRVO_BUILD_GUI=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The web page: its engine built to WebAssembly, the page in headless
# Chromium against the native lirvo-design built above.
web/test.sh
