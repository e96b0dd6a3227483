#!/bin/sh
# Builds the page into build-web/: the build tools natively first (they
# run during the build), then both programs with Emscripten.
set -e
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
host=$PWD/build-web-host
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DSNORKADE_TESTS=OFF \
  -DSNORKADE_SOUND=OFF >/dev/null
cmake --build "$host" -j"$jobs" --target cp437conv fontconv >/dev/null
emcmake cmake -S . -B build-web-wasm -DCMAKE_BUILD_TYPE=Release \
  -DSNORKADE_CP437CONV="$host/cp437conv" \
  -DSNORKADE_FONTCONV="$host/console/fontconv" \
  -DSNORKADE_WEB_DIR="$PWD/build-web" >/dev/null
cmake --build build-web-wasm -j"$jobs" >/dev/null
