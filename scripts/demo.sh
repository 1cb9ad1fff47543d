#!/usr/bin/env bash
# Installs the Debian packages that are missing for a build (scripts/packages,
# group build), builds ztRFXData, idlRFXData and ztRFXSearch (Release, in
# build/ or ZTRFX_BUILD_DIR) and runs each of the first two, then the search,
# on a fresh copy of its example documentation set, laid out as a
# documentation chain leaves it:
#
#   DIR/Doc/pyqdoc.css                 style sheet the pages link (../../../pyqdoc.css)
#   DIR/Doc/Generated/refman/          examples/cpp, given to ztRFXData
#   DIR/Doc/Generated/interfaces/      examples/idl, given to idlRFXData
#
# DIR is a new temporary directory (mktemp -d), or ZTRFX_DEMO_DIR when set
# (it must then be absent or empty). Prints where each _index/main.htm and
# _search/search.htm is.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZTRFX_BUILD_DIR:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

"$root/scripts/install-missing.sh" build
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZTRFX_TESTS=OFF
cmake --build "$build" -j2 --target ztRFXData idlRFXData ztRFXSearch

work="${ZTRFX_DEMO_DIR:-$(mktemp -d)}"
mkdir -p "$work"
if [ -n "$(ls -A "$work")" ]; then
  echo "demo.sh: $work is not empty" >&2
  exit 1
fi
work="$(cd "$work" && pwd)"
generated="$work/Doc/Generated"
mkdir -p "$generated"
cp "$root/examples/pyqdoc.css" "$work/Doc/"
cp -R "$root/examples/cpp" "$generated/refman"
cp -R "$root/examples/idl" "$generated/interfaces"

cd "$generated"
echo
echo "== ztRFXData refman"
"$build/ztRFXData" refman
echo "== idlRFXData interfaces"
"$build/idlRFXData" interfaces
echo "== ztRFXSearch refman"
"$build/ztRFXSearch" refman
echo "== ztRFXSearch --idl interfaces"
"$build/ztRFXSearch" --idl interfaces

echo "C++ reference: $generated/refman/_index/main.htm"
echo "IDL reference: $generated/interfaces/_index/main.htm"
echo "C++ search:    $generated/refman/_search/search.htm"
echo "IDL search:    $generated/interfaces/_search/search.htm"
