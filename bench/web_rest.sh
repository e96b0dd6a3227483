#!/bin/sh
# Builds the page and measures what it costs at rest in headless Chromium
# (bench/web_rest.js says what).
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh test --yes
tools/build-web.sh
exec node bench/web_rest.js
