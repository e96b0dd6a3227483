#!/bin/sh
# Makes the release tarball of the commit checked out, snorkade-VERSION.tar.xz:
# the tree as committed (nothing uncommitted, nothing of a build) and
# .tarball-version, the record of its version and its commit's time that a
# build without git reads (dist/version.cmake). Two runs on one commit give
# the same bytes.
#   tools/make-tarball.sh [directory to put it in, default the current one]
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-.}" && pwd)
record=$(cmake -DSOURCE="$src" -P "$src/dist/version.cmake")
version=$(echo "$record" | sed -n 1p)
time=$(echo "$record" | sed -n 2p)
if [ -z "$time" ] || [ -e "$src/.tarball-version" ]; then
  echo "make-tarball: $src is no git tree of its own" >&2
  exit 1
fi
if [ -n "$(git -C "$src" status --porcelain --untracked-files=no)" ]; then
  echo "make-tarball: uncommitted changes stay out of the tarball" >&2
fi
name=snorkade-$version
git -C "$src" -c tar.umask=0022 archive --format=tar --prefix="$name/" \
  --add-virtual-file="$name/.tarball-version:$version
$time
" HEAD | xz -T1 -6 -c >"$out/$name.tar.xz.part"
mv "$out/$name.tar.xz.part" "$out/$name.tar.xz"
echo "$out/$name.tar.xz"
