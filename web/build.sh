#!/bin/sh
# Builds the web page into build-web/ at the top of the tree: the engine
# (WebAssembly, with Debian's emscripten), the JavaScript tools (npm ci,
# when node_modules is missing or older than the lock file), then the
# bundle (build.mjs). Each step is skipped when it has nothing to do.
set -eu
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
cd "$root"
export NODE_PATH=/usr/share/nodejs

# The blends' tables are solved by a native program, which a cross build
# cannot run: a native build's are taken where there is one (scripts/test.sh
# makes it first); without them each blend solves its own on first use.
tables=$root/build/fluids/blendtables.cpp
if [ ! -f build-wasm/CMakeCache.txt ] || { [ -f "$tables" ] && ! grep -q "^LIRVO_BLENDTABLES:FILEPATH=$tables" build-wasm/CMakeCache.txt; }; then
  if [ -f "$tables" ]; then
    emcmake cmake -S web -B build-wasm -DCMAKE_BUILD_TYPE=Release -DLIRVO_BLENDTABLES="$tables" >/dev/null
  else
    emcmake cmake -S web -B build-wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
fi
cmake --build build-wasm -j2

if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

node web/build.mjs
