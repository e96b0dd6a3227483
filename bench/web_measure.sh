#!/bin/sh
# Builds the page with its bench program and measures it in headless
# Chromium (bench/web_measure.js says what).
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh test --yes
tools/build-web.sh --extras
exec node bench/web_measure.js
