#!/bin/sh
# Prints what the real terminal backend costs, run in a pseudo-terminal:
# CPU while the game waits for a key, PauseMs precision, peak memory and
# the bytes of one-cell frames and of chapter 2's drive. Builds its own
# optimised build first.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSNORKADE_SANITIZE=OFF -DSNORKADE_TESTS=OFF -DSNORKADE_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target snorkade game_files pause_bench measure \
  >/dev/null
"$build/bench/measure" "$build/game" "$build/bench/pause_bench"
