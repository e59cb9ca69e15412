#!/usr/bin/env bash
# Builds the program and starts it: the classic calculator, with `designer`
# the line designer (any further arguments go to it, e.g. a circuit file), or
# with `web` the line designer's web page, served on localhost. Without a
# display the classic calculation for the main window's default inputs is
# shown with lirvo-size, and the designer's example circuit with lirvo-design.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

program=classic
if [ "${1:-}" = web ]; then
  # The line designer as a web page: built to build-web/ and served from
  # there on this machine only; any static server would do as well.
  web/build.sh
  echo "The page as one file, to save and open from disk: build-web/lirvo-designer.html"
  exec node web/serve.mjs "${LIRVO_WEB_PORT:-8080}"
fi
if [ "${1:-}" = designer ]; then
  program=designer
  shift
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
have_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }
no_display() { # how to start it, what is shown instead
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): try 'xvfb-run $1'. $2"
}

if [ "$program" = designer ]; then
  if [ -f ui/CMakeLists.txt ]; then
    cmake --build build -j"$(nproc)" --target lirvo-designer lirvo-design
    if have_display; then
      exec build/ui/designer/lirvo-designer "$@"
    fi
    no_display "scripts/run.sh designer" "The example circuit with lirvo-design:"
  else
    cmake --build build -j"$(nproc)" --target lirvo-design
  fi
  build/cli/lirvo-design --example | exec build/cli/lirvo-design -
fi

if [ -f ui/CMakeLists.txt ]; then
  cmake --build build -j"$(nproc)" --target Lirvo_pr lirvo-size
  if have_display; then
    exec build/ui/classic/Lirvo_pr
  fi
  no_display scripts/run.sh "Default inputs with lirvo-size:"
else
  cmake --build build -j"$(nproc)" --target lirvo-size
fi
exec build/cli/lirvo-size
