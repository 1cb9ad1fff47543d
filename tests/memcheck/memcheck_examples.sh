#!/usr/bin/env bash
# Runs both programs under valgrind's memcheck on fresh copies of the
# examples, and once more on an object-index file that fails to parse, and
# fails on any memory error or any block left allocated at exit.
#
#   tests/memcheck/memcheck_examples.sh BUILD_DIR
#
# BUILD_DIR holds ztRFXData and idlRFXData built without sanitizers.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: memcheck_examples.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
memcheck() {  # name program doc-directory expected-exit-status
  local name=$1 program=$2 doc=$3 expected=$4 got=0
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
    --error-exitcode=99 --log-file="$work/$name.valgrind" "$build/$program" "$doc" >"$work/$name.out" 2>&1 || got=$?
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
memcheck cpp ztRFXData "$work/cpp" 0
memcheck idl idlRFXData "$work/idl" 0
memcheck cpp-broken ztRFXData "$work/cpp-broken" 255
memcheck idl-broken idlRFXData "$work/idl-broken" 255
exit "$status"
