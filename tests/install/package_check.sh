#!/bin/sh
# The Debian package as a Debian maintainer checks it:
#  - lintian --pedantic finds no error and no warning;
#  - both programs are hardened (hardening-check), and a packager's own
#    CXXFLAGS and LDFLAGS win over the build's hardening, and with
#    SNORKADE_INSTALL_DEBIAN_DOCS=OFF the install leaves their copyright
#    file and changelog to them;
#  - the copyright file names the Debian package of every font the build
#    converted and the files that hold its glyphs; the changelog is the
#    package's version, the manual pages carry its newest entry's day;
#  - two builds of the same source in other directories, under umask 022
#    and 077, give the same bytes, with the time stamps of SOURCE_DATE_EPOCH,
#    of the last commit, or without either of the newest changelog entry;
#    directories and programs are 0755, other files 0644, whatever the umask;
#  - a commit after the release's tagged one is a snapshot, in the
#    package's version, its changelog and the programs' --version.
# Usage: package_check.sh <source copy> <its build dir> <scratch dir>
set -eu
src=$1
build=$2
work=$3
deb=$(ls "$build"/snorkade_*.deb)
fail() {
  echo "package check: $*" >&2
  exit 1
}

echo "package check: lintian"
lintian --fail-on error,warning -I --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
# The information tags left, for the log.
grep '^[IP]: ' "$work/lintian.log" | sed 's/^/  /' || true

echo "package check: hardening"
root=$work/package-root
dpkg -x "$deb" "$root"
# Control flow protection shows in a program only when the C library's
# start files carry it as well; where they do not, no program can.
crt=$(gcc -print-file-name=Scrt1.o 2>/dev/null || echo "")
skip=""
if [ -f "$crt" ] && ! readelf -n "$crt" | grep -q 'feature: IBT, SHSTK'; then
  skip=--nocfprotection
fi
hardening-check $skip "$root/usr/games/snorkade" \
  "$root/usr/games/snorkade-setup" >"$work/hardening.log" ||
  { cat "$work/hardening.log"; fail "the programs are not hardened"; }
# A packager's flags: theirs are used, and what they switched off stays off.
# Their own copyright file and changelog: the install leaves ours out.
cmake -S "$src" -B "$work/packager" -DCMAKE_BUILD_TYPE=Release \
  -DSNORKADE_TESTS=OFF -DCMAKE_CXX_FLAGS="-O1 -fno-stack-protector" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,lazy" -DSNORKADE_INSTALL_DEBIAN_DOCS=OFF \
  >/dev/null
installs() {  # installs <build dir>: the files its install copies
  grep -o '/copyright"\|/changelog\.gz"\|/NEWS\.gz"' "$1/cmake_install.cmake" |
    tr -d '/"' | LC_ALL=C sort -u | tr '\n' ' '
}
[ "$(installs "$build")" = "NEWS.gz changelog.gz copyright " ] ||
  fail "an install does not put NEWS.gz, changelog.gz and copyright: $(installs "$build")"
[ "$(installs "$work/packager")" = "NEWS.gz " ] ||
  fail "SNORKADE_INSTALL_DEBIAN_DOCS=OFF still installs $(installs "$work/packager")"
flags() {  # flags <build dir>: how the game is compiled and linked
  cat "$1/CMakeFiles/snorkade.dir/flags.make" "$1/CMakeFiles/snorkade.dir/link.txt"
}
ours=$(flags "$build")
theirs=$(flags "$work/packager")
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now; do
  case "$ours" in *" $flag"*) ;; *) fail "a release build lacks $flag" ;; esac
done
for flag in -fno-stack-protector -Wl,-z,lazy; do
  case "$theirs" in *" $flag"*) ;; *) fail "the packager's $flag is lost" ;; esac
done
for flag in -fstack-protector-strong -Wl,-z,now; do
  case "$theirs" in *" $flag"*) fail "$flag overrides the packager's flags" ;; esac
done

echo "package check: copyright and changelog"
doc=$root/usr/share/doc/snorkade
head -n1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
fonts=$(sed -n 's/^[A-Za-z0-9_]*:FILEPATH=\(\/.*\.psfu\{0,1\}\(\.gz\)\{0,1\}\)$/\1/p' \
  "$build/CMakeCache.txt")
[ -n "$fonts" ] || fail "no font found in the build's cache"
for font in $fonts; do
  owner=$(dpkg -S "$font" 2>/dev/null | cut -d: -f1 | head -n1)
  [ -n "$owner" ] || fail "$font belongs to no Debian package"
  grep -qw "$owner" "$doc/copyright" ||
    fail "the copyright file does not name $owner, whose $font the build used"
done
# The files that hold the font's glyphs, each named (or matched by a
# pattern) in the copyright file.
named=$(grep -o 'usr/[^ ,;()]*[^ ,;().]' "$doc/copyright" | sort -u)
for file in $(cd "$root" && find usr/games usr/share/icons -type f); do
  hit=""
  for pattern in $named; do
    case $file in $pattern) hit=1 ;; esac
  done
  [ -n "$hit" ] || fail "the copyright file does not name $file, which holds glyphs"
done
same_version() {  # same_version <deb> <unpacked root>
  zcat "$2/usr/share/doc/snorkade/changelog.gz" >"$work/changelog"
  version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
  [ "$version" = "$(dpkg-deb -f "$1" Version)" ] ||
    fail "the changelog is at $version, the package at $(dpkg-deb -f "$1" Version)"
}
same_version "$deb" "$root"
day=$(date -u -d "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Date)" +%F)
for page in snorkade snorkade-setup; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | head -n1 | grep -q " 6 $day " ||
    fail "$page(6) is not dated $day"
done

echo "package check: a second build gives the same package"
stamp() {  # stamp <deb>: the time of its first file, in seconds
  date -d "$(dpkg-deb -c "$1" | awk 'NR == 1 {print $4, $5}') UTC" +%s
}
changelog_time=$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)
[ "$(stamp "$deb")" = "$changelog_time" ] ||
  fail "outside a git tree the files are not dated by the changelog"
# Elsewhere, at a longer path, as a git tree of its own.
again=$work/second-build-at-another-place/src
mkdir -p "$again"
tar -C "$src" --exclude=./build -cf - . | tar -C "$again" -xf -
commit_time=$((changelog_time + 86400))
project=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
commit() {  # commit <seconds> <git commit options>: in the second tree
  time=$1
  shift
  (cd "$again" && GIT_COMMITTER_DATE="@$time +0000" git -c user.name=check \
    -c user.email=check@example.invalid commit -q "$@")
}
# The release's own commit, tagged.
(cd "$again" && git init -q && git add -A)
commit $commit_time -m check
git -C "$again" tag "v$project"
# A builder whose umask lets nobody else read what he makes.
(umask 077 &&
  cmake -S "$again" -B "$again/build" -DCMAKE_BUILD_TYPE=Release \
    -DSNORKADE_TESTS=OFF >/dev/null &&
  cmake --build "$again/build" -j4 >"$work/again.log" 2>&1) ||
  { cat "$work/again.log"; fail "the second build failed"; }
(umask 077 && cd "$again/build" &&
  env -u SOURCE_DATE_EPOCH cpack -G DEB >"$work/again.log" 2>&1) ||
  { cat "$work/again.log"; fail "cpack failed in the second build"; }
second=$(ls "$again"/build/snorkade_*.deb)
[ "$(stamp "$second")" = "$commit_time" ] ||
  fail "in a git tree the files are not dated by the last commit"
odd=$(dpkg-deb -c "$second" | awk '
  { mode = $1; name = $6 }
  mode ~ /^d/ { if (mode != "drwxr-xr-x") print mode, name; next }
  name ~ /^\.\/usr\/games\// { if (mode != "-rwxr-xr-x") print mode, name; next }
  mode != "-rw-r--r--" { print mode, name }')
[ -z "$odd" ] || fail "under umask 077 the package has other modes:
$odd"
# The first build once more under umask 022, told the same time through
# SOURCE_DATE_EPOCH.
(umask 022 && cd "$build" && SOURCE_DATE_EPOCH=$commit_time cpack -G DEB \
  -B "$work/first-again" >"$work/again.log" 2>&1) ||
  { cat "$work/again.log"; fail "cpack with SOURCE_DATE_EPOCH failed"; }
cmp "$work"/first-again/snorkade_*.deb "$second" ||
  fail "two builds of the same source differ"

echo "package check: a snapshot says so"
later=$((commit_time + 60))
commit $later --allow-empty -m after
hash=$(git -C "$again" rev-parse --short=7 HEAD)
snapshot="$project+git$(date -u -d "@$later" +%Y%m%d).$hash"
(cmake --build "$again/build" -j4 && cd "$again/build" && rm snorkade_*.deb &&
  env -u SOURCE_DATE_EPOCH cpack -G DEB) >"$work/again.log" 2>&1 ||
  { cat "$work/again.log"; fail "the snapshot does not build"; }
third=$(ls "$again"/build/snorkade_*.deb)
[ "$(dpkg-deb -f "$third" Version)" = "$snapshot" ] ||
  fail "the snapshot's package is $(dpkg-deb -f "$third" Version), not $snapshot"
dpkg -x "$third" "$work/snapshot-root"
same_version "$third" "$work/snapshot-root"
for program in snorkade snorkade-setup; do
  "$work/snapshot-root/usr/games/$program" --version | head -n1 |
    grep -qx "$program $snapshot" || fail "$program --version is no snapshot's"
done
