#!/bin/sh
# The way a distribution takes, from the release tarball of the commit
# checked out to the Debian package:
#  - tools/make-tarball.sh gives the tree as committed and its version
#    record, nothing else, the same bytes each time;
#  - unpacked, without git and without a network, `dpkg-buildpackage -us
#    -uc` builds the source and the binary package, and the tests pass;
#  - lintian finds no error and no warning in them, and blhc nothing in
#    the build's flags;
#  - the package holds the same files as the CPack package, Built-Using
#    names console-data, and its programs say the tarball's version;
#  - the autopkgtest plays the package's game (unpacked, not installed).
# Usage: debian_check.sh <git tree> <CPack .deb> <scratch dir>
set -eu
src=$1
cpack_deb=$2
work=$3/debian
mkdir -p "$work"
fail() {
  echo "debian check: $*" >&2
  exit 1
}

echo "debian check: the release tarball"
mkdir "$work/a" "$work/b"
tarball=$("$src/tools/make-tarball.sh" "$work/a" 2>/dev/null)
"$src/tools/make-tarball.sh" "$work/b" >/dev/null 2>&1
name=$(basename "$tarball" .tar.xz)
cmp "$tarball" "$work/b/$name.tar.xz" || fail "two tarballs of one commit differ"
version=${name#snorkade-}
tar -tJf "$tarball" | sed "s|^$name/||" | grep -v '/$' | grep . | sort \
  >"$work/tarball.list"
{ git -C "$src" ls-tree -r --name-only HEAD; echo .tarball-version; } |
  sort >"$work/commit.list"
diff "$work/commit.list" "$work/tarball.list" >&2 ||
  fail "the tarball is not the tree as committed and its record"
[ "$(tar -xOJf "$tarball" "$name/.tarball-version" | head -n1)" = "$version" ] ||
  fail "the tarball's record is not its version"

echo "debian check: dpkg-buildpackage from the tarball, without git or network"
tar -C "$work" -xJf "$tarball"
build="cd '$work/$name' && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc"
if [ "$(id -u)" = 0 ] && unshare -m -n true 2>/dev/null; then
  # A private mount namespace without network, where git is gone.
  unshare -m -n sh -c "mount --bind /dev/null \"\$(command -v git)\" && $build" \
    >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log"; fail "the build failed"; }
else
  echo "debian check: (not root: built with git and the network there)"
  sh -c "$build" >"$work/build.log" 2>&1 ||
    { tail -n 80 "$work/build.log"; fail "the build failed"; }
fi
grep -q "tests passed" "$work/build.log" || fail "the build ran no tests"
deb=$(ls "$work"/snorkade_*_*.deb)

echo "debian check: lintian and blhc"
lintian --fail-on error,warning -I --pedantic "$work"/snorkade_*.changes \
  >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
grep '^[IP]: ' "$work/lintian.log" | sed 's/^/  /' || true
blhc --all "$work/build.log" >"$work/blhc.log" 2>&1 ||
  { cat "$work/blhc.log"; fail "blhc finds build flags missing"; }

echo "debian check: the same files as the CPack package"
files() { dpkg-deb -c "$1" | awk '$6 != "./" {print $6}' | sort; }
files "$cpack_deb" >"$work/cpack.files"
files "$deb" >"$work/debian.files"
diff "$work/cpack.files" "$work/debian.files" >&2 ||
  fail "the Debian package holds other files than the CPack package"
dpkg-deb -f "$deb" Built-Using | grep -q '^console-data (= ' ||
  fail "Built-Using does not name console-data"
root=$work/root
dpkg -x "$deb" "$root"
for program in snorkade snorkade-setup; do
  "$root/usr/games/$program" --version | head -n1 | grep -qxF "$program $version" ||
    fail "$program --version does not say $version"
done

echo "debian check: the autopkgtest"
SNORKADE_BIN=$root/usr/games sh "$work/$name/debian/tests/play" ||
  fail "the autopkgtest failed"
