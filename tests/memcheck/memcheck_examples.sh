#!/usr/bin/env bash
# Runs the three programs under valgrind's memcheck on fresh copies of the
# examples, and once more on an object-index file that fails to parse, and
# fails on any memory error or any block left allocated at exit.
#
#   tests/memcheck/memcheck_examples.sh BUILD_DIR
#
# BUILD_DIR holds ztRFXData, idlRFXData and ztRFXSearch built without
# sanitizers.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: memcheck_examples.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
memcheck() {  # name expected-exit-status program arguments...
  local name=$1 expected=$2 program=$3 got=0
  shift 3
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
    --error-exitcode=99 --log-file="$work/$name.valgrind" "$build/$program" "$@" >"$work/$name.out" 2>&1 || got=$?
  if [ "$got" -ne "$expected" ]; then
    echo "memcheck $name: FAILED (exit status $got, expected $expected)"
    cat "$work/$name.valgrind"
    status=1
  else
    echo "memcheck $name: $(grep -E 'ERROR SUMMARY' "$work/$name.valgrind" | sed 's/^==[0-9]*== //'); $(grep -E 'in use at exit' "$work/$name.valgrind" | sed 's/^==[0-9]*== *//')"
  fi
}

for flavour in cpp idl; do
  cp -r "$here/examples/$flavour" "$work/$flavour"
  mkdir -p "$work/$flavour-broken/_xml/fwIdx"
  printf '<r><fw name="F"/><class name="C"' >"$work/$flavour-broken/_xml/fwIdx/f.xml"
done
memcheck cpp 0 ztRFXData "$work/cpp"
memcheck idl 0 idlRFXData "$work/idl"
memcheck cpp-broken 255 ztRFXData "$work/cpp-broken"
memcheck idl-broken 255 idlRFXData "$work/idl-broken"
memcheck search-cpp 0 ztRFXSearch "$work/cpp"
memcheck search-idl 0 ztRFXSearch --idl "$work/idl"
memcheck search-broken 255 ztRFXSearch "$work/cpp-broken"
exit "$status"
