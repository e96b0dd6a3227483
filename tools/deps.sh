#!/bin/sh
# Installs what the build needs from Debian's packages, when missing.
# Sound is optional: without SDL2 the game builds and plays silently. The
# console fonts feed the window's font; Xvfb and xdotool its tests.
need=""
for pkg in libsdl2-dev pkg-config libncurses-dev libgtest-dev cmake g++ \
  console-setup-linux xvfb xdotool; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
[ -z "$need" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "missing packages:$need (install them as root)" >&2
  exit 0
fi
$sudo apt-get update -qq >/dev/null 2>&1 || true
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $need >/dev/null ||
  echo "could not install:$need" >&2
exit 0
