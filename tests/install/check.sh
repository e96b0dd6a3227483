#!/bin/sh
# What a player gets from the source and from the package, end to end:
#  - ./play --help and --version print, without setup first;
#  - rebuilding with ./play never touches the player's files in the game
#    directory, even when the shipped jokes and their converter change;
#  - the Debian package, unpacked into a temporary root, and an install into
#    a temporary prefix both play for two players with separate files;
#  - a player's first start from the desktop entry runs setup, then the game;
#  - the manual pages render (lint-clean for mandoc too) and name the installed directories and every
#    exit status, the desktop entry and the metadata validate;
#  - the package passes a Debian maintainer's checks (package_check.sh);
#  - the README's uninstall removes the prefix install, directories too;
#  - the release tarball of the commit checked out builds the Debian source
#    and binary packages offline, the same files (debian_check.sh).
# Usage: check.sh <installed_play_tests program>
set -eu
# ./play installs what is missing without asking (nothing is, after run-tests).
export SNORKADE_INSTALL_DEPS=1
play_tests=$(realpath "$1")
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/snorkade-install-XXXXXX")
chmod 755 "$work"
players=""

cleanup() {
  for p in $players; do
    if id "$p" >/dev/null 2>&1; then userdel "$p" >/dev/null 2>&1 || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
  echo "install check: $*" >&2
  exit 1
}

# A copy of the source, so the changes below never reach the real tree.
echo "install check: building from a copy of the source"
mkdir "$work/src"
(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$work/src")
cd "$work/src"
game=build/game
# Without a terminal ./play builds, then setup or the game refuses to start.
./play </dev/null >"$work/play.log" 2>&1 || true
[ -x $game/snorkade ] || { cat "$work/play.log"; fail "./play built no game"; }
# Options that only print go straight to the game, settings or none.
for option in "--help:^Gebruik: " "--version:^snorkade [0-9]" "--lang=en --help:^Usage: "; do
  ./play ${option%%:*} </dev/null >"$work/play.log" 2>&1 &&
    grep -q "${option#*:}" "$work/play.log" ||
    { cat "$work/play.log"; fail "./play ${option%%:*} does not print at once"; }
done

# The Debian package, built before the shipped jokes change below. Its time
# stamps are the changelog's here: the copy is no git tree.
(cd build && env -u SOURCE_DATE_EPOCH cpack -G DEB >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls build/snorkade_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libc6*libstdc++6*) ;;
  *) fail "package depends on too little: $depends" ;;
esac
dpkg -x "$deb" "$work/deb"
cmake --install build --prefix "$work/prefix" >/dev/null
# Its manifest, before cpack's installs below write theirs over it.
cp build/install_manifest.txt "$work/prefix.manifest"
sh "$src/tests/install/package_check.sh" "$work/src" "$work/src/build" "$work"
sh "$src/tests/install/debian_check.sh" "$src" "$(realpath "$deb")" "$work"

echo "install check: the player's files survive rebuilds"
printf '\x71\xE2\x58\x17\xB7\x51' >$game/snorkade.ini
printf 'Mijn eigen mop.\r\n#\r\n' >>$game/SNORKADE.DAT
cp $game/SNORKADE.DAT "$work/jokes.kept"
cp $game/snorkade.ini "$work/ini.kept"
cp build/share/SNORKADE.DAT "$work/shipped.before"
printf 'Een nieuwe mop van boven.\n#\n' >>data/jokes.txt
printf '\n// changed\n' >>tools/cp437conv.cpp
./play </dev/null >"$work/play.log" 2>&1 || true
cmp -s build/share/SNORKADE.DAT "$work/shipped.before" &&
  { cat "$work/play.log"; fail "the shipped jokes were not rebuilt"; }
cmp $game/SNORKADE.DAT "$work/jokes.kept" || fail "SNORKADE.DAT was replaced"
cmp $game/snorkade.ini "$work/ini.kept" || fail "snorkade.ini was replaced"
# The same under other cases of the names: nothing is added beside them.
mv $game/SNORKADE.DAT $game/snorkade.dat
mv $game/snorkade.ini $game/SNORKADE.INI
printf '\n' >>data/jokes.txt
./play </dev/null >"$work/play.log" 2>&1 || true
[ -e $game/SNORKADE.DAT ] && fail "a second joke file appeared"
cmp $game/snorkade.dat "$work/jokes.kept" || fail "snorkade.dat was replaced"
cmp $game/SNORKADE.INI "$work/ini.kept" || fail "SNORKADE.INI was replaced"

# Two players: real users when we may make them, else two homes.
cp "$play_tests" "$work/play-tests"
chmod 755 "$work/play-tests"
if [ "$(id -u)" = 0 ] && command -v useradd >/dev/null; then
  for p in a b; do
    name="snorkade-$$-$p"
    useradd -M -d "$work/home-$p" -s /bin/sh "$name"
    players="$players $name"
  done
  echo "install check: test players:$players"
fi

as_player() {  # as_player <index 1|2> command...
  i=$1
  shift
  if [ -n "$players" ]; then
    name=$(echo $players | cut -d' ' -f"$i")
    runuser -u "$name" -- env -u XDG_DATA_HOME HOME="$work/home-$i" "$@"
  else
    env -u XDG_DATA_HOME HOME="$work/home-$i" "$@"
  fi
}

for root in "$work/deb/usr" "$work/prefix"; do
  echo "install check: playing installed from ${root#"$work"/}"
  speed=286
  for i in 1 2; do
    rm -rf "$work/home-$i"
    mkdir "$work/home-$i"
    if [ -n "$players" ]; then
      chown "$(echo $players | cut -d' ' -f"$i")" "$work/home-$i"
    fi
    as_player $i env SNORKADE_TEST_BIN="$root/games" \
      SNORKADE_TEST_DATA="$root/share/games/snorkade" \
      SNORKADE_TEST_SPEED=$speed "$work/play-tests" --gtest_brief=1 ||
      fail "player $i could not play from $root"
    speed=486
  done
  one="$work/home-1/.local/share/snorkade"
  two="$work/home-2/.local/share/snorkade"
  cmp -s "$one/snorkade.ini" "$two/snorkade.ini" &&
    fail "the players share their settings"
  if [ -n "$players" ]; then
    [ "$(stat -c %U "$one")" != "$(stat -c %U "$two")" ] ||
      fail "the players' directories have one owner"
    as_player 1 cat "$two/snorkade.ini" >/dev/null 2>&1 &&
      fail "one player reads the other's settings"
  fi
done

# Started from the desktop with a player's directory it cannot write, the
# game shows why in a message box; its OK button ends it with code 1.
echo "install check: a start-up problem shows in a window"
box_home="$work/home-box"
mkdir -p "$box_home/.local/share/snorkade"
chmod 555 "$box_home/.local/share/snorkade"
cat >"$work/box.sh" <<'BOX'
HOME="$1" "$2" </dev/null >/dev/null 2>"$3" &
pid=$!
geo=""
for i in $(seq 100); do
  geo=$(xwininfo -root -children |
    sed -n 's/.*"Snorkade": ()  \([0-9x+]*\).*/\1/p')
  [ -n "$geo" ] && break
  sleep 0.1
done
[ -n "$geo" ] || { kill $pid; exit 3; }
w=${geo%%x*}; rest=${geo#*x}; h=${rest%%+*}; rest=${rest#*+}
x=${rest%%+*}; y=${rest#*+}
sleep 0.2
# OK sits centred near the box's bottom edge.
xdotool mousemove $((x + w / 2)) $((y + h - 27)) click 1
wait $pid
BOX
code=0
timeout 30 xvfb-run -a sh "$work/box.sh" "$box_home" \
  "$work/deb/usr/games/snorkade" "$work/box.err" || code=$?
[ $code = 3 ] && fail "no message box for an unwritable player's directory"
[ $code = 1 ] || fail "the message box ended with $code, not 1"
grep -q "kan niet schrijven in map" "$work/box.err" ||
  fail "the problem is not on stderr as well"
chmod 755 "$box_home/.local/share/snorkade"

# A player's first start from the desktop entry: setup's window first, then
# the game's, each of its own desktop entry's window class.
echo "install check: the first start from the desktop runs setup first"
cat >"$work/first.sh" <<'FIRST'
home=$1 apps=$2 games=$3
key() { sed -n "s/^$1=//p" "$apps/$2" | head -1; }
shown() {  # the window titled $1, once it shows
  for i in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}
wm_class() { xprop -id "$1" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/'; }
HOME="$home" PATH="$games:$PATH" \
  sh -c "$(key Exec org.snorkade.Snorkade.desktop)" </dev/null >/dev/null 2>&1 &
pid=$!
w=$(shown "Snorkade setup")
[ -n "$w" ] || { kill $pid; exit 3; }
[ "$(wm_class "$w")" = "$(key StartupWMClass org.snorkade.Snorkade.Setup.desktop)" ] ||
  { kill $pid; exit 4; }
sleep 0.3
xdotool windowfocus --sync "$w" key --delay 50 Down Down Down Return y
g=$(shown "Snorkade")
[ -n "$g" ] || { kill $pid; exit 5; }
[ "$(wm_class "$g")" = "$(key StartupWMClass org.snorkade.Snorkade.desktop)" ] ||
  { kill $pid; exit 6; }
[ -s "$home/.local/share/snorkade/snorkade.ini" ] || { kill $pid; exit 7; }
sleep 0.3
xdotool windowfocus --sync "$g" key ctrl+c
wait $pid
FIRST
mkdir "$work/home-first"
code=0
timeout 60 xvfb-run -a sh "$work/first.sh" "$work/home-first" \
  "$work/deb/usr/share/applications" "$work/deb/usr/games" || code=$?
case $code in
  255) ;;
  3) fail "no setup window on the first start from the desktop" ;;
  4) fail "setup's window class is not its desktop entry's StartupWMClass" ;;
  5) fail "no game window after setup" ;;
  6) fail "the game's window class is not its desktop entry's StartupWMClass" ;;
  7) fail "setup saved no settings" ;;
  *) fail "the first start from the desktop ended with $code, not 255" ;;
esac

echo "install check: manual pages, desktop entry, metadata"
section() {  # section <NAME>: that section of the page on stdin
  awk -v name="$1" '/^[A-Z]/ { on = $0 == name } on'
}
for root in "$work/deb/usr" "$work/prefix"; do
  for page in snorkade snorkade-setup; do
    file="$root/share/man/man6/$page.6.gz"
    out=$(MANWIDTH=80 man --warnings -l "$file" 2>"$work/man.err")
    [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "$page(6) warns"; }
    mandoc -T lint -W all "$file" || fail "mandoc finds faults in $page(6)"
    echo "$out" | grep -q "^NAME" || fail "$page(6) does not render"
    # The shipped files as installed: /usr for the package, else the prefix.
    prefix=$root
    [ "$root" = "$work/deb/usr" ] && prefix=/usr
    echo "$out" | section FILES | grep -qx " *$prefix/share/games/snorkade/" ||
      fail "$page(6) in ${root#"$work"/} does not name its data directory"
    codes=$(echo "$out" | section "EXIT STATUS" |
      grep -oE '^ {7}[0-9][0-9, ]*' | tr -sc '0-9' ' ')
    for code in 0 1 2 5 100 101 129 131 143 255; do
      case " $codes " in *" $code "*) ;; *)
        fail "$page(6) lacks exit status $code" ;;
      esac
    done
    echo "$out" | section OPTIONS | grep -qE -- '(^|[^-])--( |$)' ||
      fail "$page(6) does not say that -- ends the options"
  done
done
desktop-file-validate "$work/deb/usr/share/applications/"*.desktop ||
  fail "desktop entry"
appstreamcli validate --no-net --pedantic \
  "$work/deb/usr/share/metainfo/"*.metainfo.xml >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "AppStream metadata"; }
icons=$work/deb/usr/share/icons/hicolor
for svg in scalable 16x16; do
  [ -s "$icons/$svg/apps/org.snorkade.Snorkade.svg" ] || fail "no $svg icon"
done
for size in 48 256; do
  # A PNG's width and height, big-endian, after its signature and IHDR's head.
  got=$(od -An -tu1 -j16 -N8 "$icons/${size}x$size/apps/org.snorkade.Snorkade.png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done

# The README's uninstall leaves nothing of the prefix install, no empty
# directory either.
echo "install check: uninstalling the prefix install"
xargs rm < "$work/prefix.manifest"
sed 's|/[^/]*$||' "$work/prefix.manifest" | sort -u |
  xargs rmdir -p --ignore-fail-on-non-empty
[ ! -e "$work/prefix" ] || { find "$work/prefix" >&2; fail "the uninstall left these"; }

# The package installed on the system itself, then removed: only where the
# machine is ours alone (CI), never on a shared one.
if [ "${SNORKADE_SYSTEM_INSTALL:-}" = 1 ]; then
  echo "install check: installing and removing the package"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" \
    >/dev/null || fail "the package does not install"
  /usr/games/snorkade --version >/dev/null || fail "installed game"
  dpkg -r snorkade >/dev/null || fail "the package does not remove"
  [ -e /usr/games/snorkade ] || [ -e /usr/share/games/snorkade ] &&
    fail "removing the package left files"
fi
echo "install check: all passed"
