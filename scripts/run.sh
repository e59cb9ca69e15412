#!/usr/bin/env bash
# Builds the program and starts it. Without a display it shows the
# calculation for the main window's default inputs with lirvo-size instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ -f ui/CMakeLists.txt ]; then
  cmake --build build -j"$(nproc)" --target Lirvo_pr lirvo-size
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/ui/Lirvo_pr
  fi
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): try 'xvfb-run scripts/run.sh'. Default inputs with lirvo-size:"
else
  cmake --build build -j"$(nproc)" --target lirvo-size
fi
exec build/cli/lirvo-size
