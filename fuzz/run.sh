#!/usr/bin/env bash
# Builds the two fuzz targets with clang and runs both at once, each for the
# given number of seconds (default 60), on the seeds gathered from the tests
# and examples. Fails when a target stops on a finding (crash, sanitizer
# report, leak, hang of 30 s); the input that caused it is kept in
# BUILD/fuzz-artifacts and the target's log in BUILD/fuzz-logs.
#
#   fuzz/run.sh [SECONDS] [BUILD]        BUILD defaults to build-fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZTRFX_FUZZ=ON -DZTRFX_TESTS=OFF -DZTRFX_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_object_index fuzz_link_script_escapes

# The object-index target lays out a directory per input: in memory when it can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 fuzz/gather_corpus.py "$corpus"
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"

run() {  # target corpus-folder [options]
  local target=$1 seeds=$2
  shift 2
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$target-" "$@" "$corpus/$seeds" >"$build/fuzz-logs/$target.log" 2>&1
}
run fuzz_object_index object_index -dict=fuzz/object_index.dict &
index_pid=$!
run fuzz_link_script_escapes link_script_escapes &
escapes_pid=$!

status=0
for target in fuzz_object_index fuzz_link_script_escapes; do
  pid=$index_pid
  [ "$target" = fuzz_link_script_escapes ] && pid=$escapes_pid
  if wait "$pid"; then
    echo "fuzz $target: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-logs/$target.log" | awk '{print $2}') runs in ${seconds} s, nothing found"
  else
    echo "fuzz $target: FAILED"
    grep -v '^#[0-9]' "$build/fuzz-logs/$target.log" | tail -n 60
    status=1
  fi
done
exit "$status"
