#!/bin/sh
# Prints what the window backend costs, on a private X server (Xvfb):
# start to first frame, a one-cell change to its frame, CPU while waiting
# for a key, peak memory; and what scaling the picture to a full screen
# costs. Builds its own optimised build first. The sound
# goes to SDL's dummy device; SDL_AUDIODRIVER=none leaves it out, to tell
# the window's own cost from the sound stream's.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSNORKADE_SANITIZE=OFF -DSNORKADE_TESTS=OFF -DSNORKADE_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target window_bench scale_bench >/dev/null
"$build/bench/scale_bench"
exec 3>&1
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>"$fifo" 2>/dev/null &
xvfb=$!
display=$(head -n1 "$fifo")
rm -f "$fifo"
trap 'kill $xvfb 2>/dev/null' EXIT
DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$build/bench/window_bench"
