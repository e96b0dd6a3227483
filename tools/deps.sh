#!/bin/sh
# Installs what the build needs from Debian's packages, when missing.
#   tools/deps.sh [play|web|test] [--ask]
# play: what building and playing needs (the default); web: that and what
# building the web page needs; test: all that and what the tests need.
# --ask: ask first when a person is at the terminal.
# Sound is optional: without SDL2 the game builds and plays silently. The
# console fonts feed the window's and the page's font; Xvfb, xdotool,
# xwininfo and a window manager (openbox, for maximising and full screen)
# serve the window's tests (xclip offers them a clipboard), weston its tests
# on Wayland, tmux is the terminal emulator some pty tests
# read the screen from, gettext lists the texts marked for the catalogs;
# lintian and devscripts' hardening-check check the package as a Debian
# maintainer would. The page is built with Emscripten (whose compiler
# needs node-acorn) and tested in Chromium through puppeteer-core, which
# npm installs into tests/web/.
set=${1:-play}
ask=${2:-}
play="cmake g++ pkg-config libncurses-dev libsdl2-dev console-data console-setup-linux"
web="emscripten node-acorn"
test="$play libgtest-dev dpkg-dev desktop-file-utils appstream man-db tmux xvfb xdotool xclip x11-utils gettext"
case "$set" in
  play) wanted=$play; extra="" ;;
  web) wanted=$play; extra=$web ;;
  test) wanted=$test; extra="$web chromium lintian devscripts openbox weston" ;;
  *) echo "usage: tools/deps.sh [play|web|test] [--ask]" >&2; exit 2 ;;
esac
missing() {
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || printf ' %s' "$pkg"
  done
}
puppeteer() {
  [ "$set" = test ] || return 0
  dir="$(dirname "$0")/../tests/web"
  [ -d "$dir/node_modules/puppeteer-core" ] && return 0
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    echo "could not install puppeteer-core" >&2
}
need=$(missing $wanted)
# Big packages whose recommends nothing here uses (a desktop for Chromium,
# the mail and network tools of devscripts).
lean=$(missing $extra)
# Some machines have npm from Node.js itself rather than Debian's package.
if [ "$set" = test ] && ! command -v npm >/dev/null 2>&1; then
  lean="$lean npm"
fi
if [ -z "$need$lean" ]; then
  puppeteer
  exit 0
fi
need="$need$lean"
if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "missing packages:$need (install them as root)" >&2
  exit 0
fi
if [ "$ask" = --ask ]; then
  if [ -t 0 ]; then
    printf 'Snorkade needs these Debian packages:%s\nInstall them now with apt-get? [Y/n] ' "$need"
    read -r answer || answer=n
    case "$answer" in
      [nN]*) echo "Not installing; the build may fail without them." >&2
             exit 0 ;;
    esac
  else
    echo "Installing the Debian packages Snorkade needs:$need"
  fi
fi
$sudo apt-get update -qq >/dev/null 2>&1 || true
export DEBIAN_FRONTEND=noninteractive
full=$(missing $wanted)
if [ -n "$full" ]; then
  $sudo apt-get install -y -qq $full >/dev/null ||
    echo "could not install:$full" >&2
fi
if [ -n "$lean" ]; then
  $sudo apt-get install -y -qq --no-install-recommends $lean >/dev/null ||
    echo "could not install:$lean" >&2
fi
puppeteer
exit 0
