#!/usr/bin/env bash
# Builds the browser version into build/web/: the core compiled to WebAssembly with Debian's
# Emscripten, and the page made with what a native build gathered (the demo firmware, the key
# pictures, the keypad artwork).
#
# Usage: scripts/build_web.sh [NATIVE_BUILD]
#   NATIVE_BUILD  a native build folder (default build/release, which ./run and ./test make);
#                 configured in Release when it does not exist yet. Only what the page needs is
#                 built there.
# The WebAssembly build goes to build/web-wasm/; its ctest runs the page's tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath -m "${1:-build/release}")
jobs=$(nproc)

if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPEBBLECAST_WERROR=ON
fi
cmake --build "$native" -j "$jobs" --target web_assets zr480

# Emscripten's optimiser finds its JavaScript modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web-wasm/CMakeCache.txt ]; then
    emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPEBBLECAST_WERROR=ON -DPEBBLECAST_NATIVE_BUILD="$native" \
        -DPEBBLECAST_WEB_OUTPUT="$PWD/build/web"
fi
cmake --build build/web-wasm -j "$jobs"
echo "The page is in build/web/: open build/web/index.html, or serve it with" \
    "python3 -m http.server -d build/web"
