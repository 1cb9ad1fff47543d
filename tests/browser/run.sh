#!/usr/bin/env bash
# Runs the browser tests of the search page: installs puppeteer-core from
# package-lock.json when it is not there yet (npm ci), then drives headless
# Debian chromium (/usr/bin/chromium, or $ZTRFX_CHROMIUM) with node's test
# runner.
#
#   tests/browser/run.sh BUILD_DIR [node --test options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)"
shift
browser="${ZTRFX_CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$browser" ]; then
  echo "browser tests: $browser not found; install the Debian package chromium" >&2
  exit 1
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "browser tests: installing puppeteer-core (npm ci in tests/browser)"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
ZTRFX_BIN="$bin" exec node --test "$@" "$here/search_browser_test.js"
