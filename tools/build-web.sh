#!/bin/sh
# Builds the page into build-web/: the build tools natively first (they
# run during the build), then both programs with Emscripten. With
# --extras also the programs the page's tests and measurements run (in
# build-web-wasm/extras/, never in the page's folder).
set -e
extras=OFF
[ "$1" = --extras ] && extras=ON
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
host=$PWD/build-web-host
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DSNORKADE_TESTS=OFF \
  -DSNORKADE_SOUND=OFF >/dev/null
tools="cp437conv fontconv po2cpp icon_from_cells"
[ $extras = ON ] && tools="$tools web_raster_image"
cmake --build "$host" -j"$jobs" --target $tools >/dev/null
# emcmake says what it runs; show that only when the configuring fails.
if ! out=$(emcmake cmake -S . -B build-web-wasm -DCMAKE_BUILD_TYPE=Release \
  -DSNORKADE_CP437CONV="$host/cp437conv" -DSNORKADE_PO2CPP="$host/po2cpp" \
  -DSNORKADE_FONTCONV="$host/console/fontconv" \
  -DSNORKADE_ICON_FROM_CELLS="$host/icon_from_cells" \
  -DSNORKADE_WEB_DIR="$PWD/build-web" -DSNORKADE_WEB_EXTRAS=$extras 2>&1); then
  echo "$out" >&2
  exit 1
fi
cmake --build build-web-wasm -j"$jobs" >/dev/null
# The service worker that keeps this build's files.
sh tools/web-sw.sh build-web
# Compressed copies beside the files that shrink, for servers that send
# them to browsers that take them; each gets its file's time to the
# nanosecond (brotli's own keeps whole seconds only), so that a copy older
# than its file is known to be stale, and copies as new as their file are
# kept. zopfli's gzip is some 6 % smaller than gzip -9's and, like it with
# -n, holds no name or time.
find build-web -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' \
  -o -name '*.wasm' -o -name '*.svg' -o -name '*.webmanifest' -o -name '*.doc' \
  -o -name '*.DAT' -o -name COPYING \) | while read -r file; do
  if [ -e "$file.gz" ] && [ -e "$file.br" ] && ! [ "$file" -nt "$file.gz" ] &&
    ! [ "$file" -nt "$file.br" ]; then
    continue
  fi
  zopfli "$file"
  brotli -q 11 -k -f "$file"
  touch -r "$file" "$file.gz" "$file.br"
done
