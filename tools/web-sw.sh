#!/bin/sh
# Writes DIR/sw.js, the page's service worker, with the list of the page's
# files in DIR and a version that changes with any of them.
#   tools/web-sw.sh DIR
set -e
dir=$1
template="$(cd "$(dirname "$0")/.." && pwd)/console/browser/sw.js"
cd "$dir"
files=$(find . -type f ! -name '*.gz' ! -name '*.br' ! -name sw.js |
  sed 's|^\./||' | LC_ALL=C sort)
version=$(echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
{
  echo "const kVersion = '$version';"
  echo 'const kFiles = ['
  echo "$files" | sed "s|.*|  '&',|"
  echo '];'
  cat "$template"
} > sw.js.new
# The same worker keeps its time, so that its compressed copies stay.
if cmp -s sw.js.new sw.js; then
  rm sw.js.new
else
  mv sw.js.new sw.js
fi
