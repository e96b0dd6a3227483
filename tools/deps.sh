#!/bin/sh
# Installs what the build needs from Debian's packages, when missing.
#   tools/deps.sh [play|web|test] [--yes]
# play: what building and playing needs (the default); web: that and what
# building the web page needs; test: all that and what the tests need.
# Nothing is installed unasked: at a terminal it asks first; without one
# it says what is missing and fails. --yes installs without asking (the
# test scripts and CI say it; so does SNORKADE_INSTALL_DEPS=1 for ./play).
# Sound is optional: without SDL2 the game builds and plays silently;
# libpng writes the desktop's fixed-size icons. The console fonts feed the
# window's and the page's font; Xvfb, xdotool, xwininfo and a window
# manager (openbox, for maximising and full screen) serve the window's
# tests (xclip offers them a clipboard, weston is their Wayland), tmux is
# the terminal emulator some pty tests read the screen from, libvterm the
# one the renderer's tests draw into in-process, gettext lists the texts marked for the catalogs; lintian, devscripts'
# hardening-check, blhc and mandoc check the package as a Debian
# maintainer would, debhelper builds the Debian source package,
# clang-format checks the code's layout. The page is built with
# Emscripten (whose compiler needs node-acorn, as does the glue's
# trimming), its glue shortened by node-terser, its files precompressed
# with zopfli (gzip) and brotli and its PNG icons recompressed by zopfli's
# zopflipng, served by tools/serve-web.js with node-send, and
# tested in Chromium through puppeteer-core, which npm installs into
# tests/web/; the player's tests also run in Firefox ESR (puppeteer-core
# over WebDriver BiDi) and WebKit (webkit2gtk-driver's WebKitWebDriver,
# through selenium-webdriver).
set=${1:-play}
yes=${2:-}
[ "${SNORKADE_INSTALL_DEPS:-}" = 1 ] && yes=--yes
play="cmake g++ pkg-config libncurses-dev libsdl2-dev libpng-dev console-data console-setup-linux"
web="emscripten node-acorn node-terser node-send brotli zopfli"
test="$play libgtest-dev libvterm-dev dpkg-dev desktop-file-utils appstream man-db mandoc tmux xvfb xdotool xclip x11-utils gettext clang-format"
case "$set" in
  play) wanted=$play; extra="" ;;
  web) wanted=$play; extra=$web ;;
  test) wanted=$test; extra="$web chromium firefox-esr webkit2gtk-driver dbus-x11 lintian devscripts blhc debhelper build-essential xz-utils openbox weston" ;;
  *) echo "usage: tools/deps.sh [play|web|test] [--yes]" >&2; exit 2 ;;
esac
missing() {
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || printf ' %s' "$pkg"
  done
}
puppeteer() {
  [ "$set" = test ] || return 0
  dir="$(dirname "$0")/../tests/web"
  [ -d "$dir/node_modules/puppeteer-core" ] && [ -d "$dir/node_modules/selenium-webdriver" ] && return 0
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
  echo "missing Debian packages:$need (install them as root)" >&2
  exit 1
fi
if [ "$yes" = --yes ]; then
  echo "Installing the Debian packages Snorkade needs:$need"
elif [ -t 0 ]; then
  printf 'Snorkade needs these Debian packages:%s\nInstall them now with apt-get? [Y/n] ' "$need"
  read -r answer || answer=n
  case "$answer" in
    [nN]*) echo "Not installing; the build may fail without them." >&2
           exit 0 ;;
  esac
else
  echo "missing Debian packages:$need" >&2
  echo "install them (tools/deps.sh $set --yes does) and start again" >&2
  exit 1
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
