#!/bin/sh
# Builds the page and runs its tests in the system's Chromium, headless.
# The comparisons need the native tools: build/cli/lirvo-design and
# lirvo-props (built here when missing), or LIRVO_NATIVE_BIN naming their
# folder.
set -eu
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
"$web/build.sh"
if [ -z "${LIRVO_NATIVE_BIN:-}" ]; then
  if [ ! -x "$root/build/cli/lirvo-design" ] || [ ! -x "$root/build/cli/lirvo-props" ]; then
    [ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DLIRVO_BUILD_GUI=OFF >/dev/null
    cmake --build "$root/build" -j2 --target lirvo-design lirvo-props
  fi
fi
cd "$web"
exec node --test --test-concurrency=1 tests/
