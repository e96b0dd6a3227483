#!/bin/sh
# Installs what the build needs from Debian's packages, when missing.
# Sound is optional: without SDL2 the game builds and plays silently. The
# console fonts feed the window's font; Xvfb and xdotool its tests. The
# page needs Emscripten (with node-acorn), and its tests Chromium and
# puppeteer-core from npm in tests/web/.
missing() {
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || printf ' %s' "$pkg"
  done
}
need=$(missing libsdl2-dev pkg-config libncurses-dev libgtest-dev cmake g++ \
  console-setup-linux xvfb xdotool)
web=$(missing emscripten node-acorn chromium)
command -v npm >/dev/null 2>&1 || web="$web npm"
if [ -n "$need$web" ]; then
  if [ "$(id -u)" = 0 ]; then
    sudo=""
  elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "missing packages:$need$web (install them as root)" >&2
    exit 0
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null 2>&1 || true
  if [ -n "$need" ]; then
    $sudo apt-get install -y -qq $need >/dev/null 2>&1 ||
      echo "could not install:$need" >&2
  fi
  if [ -n "$web" ]; then
    $sudo apt-get install -y -qq --no-install-recommends $web >/dev/null 2>&1 ||
      echo "could not install:$web" >&2
  fi
fi
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/puppeteer-core" ] &&
  command -v npm >/dev/null 2>&1; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    echo "could not install puppeteer-core" >&2
fi
exit 0
