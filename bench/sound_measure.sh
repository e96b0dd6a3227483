#!/bin/sh
# Tone-change delay and CPU of the SDL speaker.
# Usage: bench/sound_measure.sh [build-dir] [SDL audio driver, default disk]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
driver=${2:-disk}
cmake --build "$build" --target sound_bench >/dev/null
out=$(mktemp /tmp/sound_bench_XXXXXX)
trap 'rm -f "$out"' EXIT
echo "driver: $driver"
SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=$out "$build/console/sound_bench"
