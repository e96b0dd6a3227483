#!/bin/sh
# Tone-change delay (from a running and from a parked stream), CPU and
# jingle timing of the SDL speaker. Without a build dir it builds its own
# optimised build first.
# Usage: bench/sound_measure.sh [build-dir] [SDL audio driver, default disk]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
if [ -z "$build" ]; then
  build=${BENCH_BUILD_DIR:-$here/build-bench}
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DSNORKADE_SANITIZE=OFF -DSNORKADE_TESTS=OFF >/dev/null
fi
cmake -B "$build" -DSNORKADE_BENCH=ON >/dev/null
driver=${2:-disk}
cmake --build "$build" --target sound_bench >/dev/null
out=$(mktemp "${TMPDIR:-/tmp}/sound_bench_XXXXXX")
trap 'rm -f "$out"' EXIT
echo "driver: $driver"
SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=$out "$build/bench/sound_bench"
