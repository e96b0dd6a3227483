#!/bin/sh
# Installs what the build needs from Debian's packages, when missing.
#   tools/deps.sh [play|test] [--ask]
# play: what building and playing needs (the default); test: that and what
# the tests need. --ask: ask first when a person is at the terminal.
# Sound is optional: without SDL2 the game builds and plays silently.
# The console fonts feed the window's font; Xvfb and xdotool its tests.
# tmux is the terminal emulator some pty tests read the screen from.
set=${1:-play}
ask=${2:-}
play="cmake g++ pkg-config libncurses-dev libsdl2-dev console-setup-linux"
test="$play libgtest-dev dpkg-dev desktop-file-utils appstream man-db tmux xvfb xdotool"
case "$set" in
  play) wanted=$play ;;
  test) wanted=$test ;;
  *) echo "usage: tools/deps.sh [play|test] [--ask]" >&2; exit 2 ;;
esac
need=""
for pkg in $wanted; do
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
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $need >/dev/null ||
  echo "could not install:$need" >&2
exit 0
