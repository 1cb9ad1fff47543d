#!/usr/bin/env bash
# The whole test suite from a bare Debian 12: installs the Debian packages that
# are missing (scripts/packages, groups build and test), builds everything
# (Release, in build/ or ZTRFX_BUILD_DIR) and runs every test with ctest.
# ZTRFX_STRICT_WARNINGS=ON makes every warning an error, with the stricter
# set on top (.ci/run builds so); off by default, so that a newer compiler's
# new warning never stops a build on another machine. Arguments go to ctest:
#
#   scripts/test.sh                  # all tests
#   scripts/test.sh -R XmlConformance
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZTRFX_BUILD_DIR:-$root/build}"

"$root/scripts/install-missing.sh" build test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZTRFX_TESTS=ON \
  -DZTRFX_STRICT_WARNINGS="${ZTRFX_STRICT_WARNINGS:-OFF}"
cmake --build "$build" -j2
ctest --test-dir "$build" -j2 --output-on-failure "$@"
