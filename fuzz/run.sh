#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on the seeds gathered from
# the tests and examples (plus long values of every attribute), with inputs
# of up to MAX_LEN bytes (default 1 MiB, so that long texts are reached).
# Fails when a target stops on a finding (crash, sanitizer report, leak,
# hang of 30 s); the input that caused it is kept in BUILD/fuzz-artifacts and
# the target's log in BUILD/fuzz-logs.
#
#   fuzz/run.sh [SECONDS] [BUILD] [RUNS]     BUILD defaults to build-fuzz
#
# Without RUNS the targets run at once, each for SECONDS (default 60): the
# CI's minute. With RUNS they run one after the other, each until it has
# executed RUNS inputs or SECONDS have passed, whichever comes first: the
# long run, for example
#
#   fuzz/run.sh 3600 build-fuzz 10000000
#
# Each target's line gives its executions, seconds and -max_len.
# ZTRFX_STRICT_WARNINGS=ON builds them with warnings as errors (.ci/run does).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
runs=${3:-}
max_len=${MAX_LEN:-1048576}
targets=(fuzz_object_index fuzz_pages_in_memory fuzz_link_script_escapes)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZTRFX_FUZZ=ON -DZTRFX_TESTS=OFF -DZTRFX_BENCH=OFF -DZTRFX_STRICT_WARNINGS="${ZTRFX_STRICT_WARNINGS:-OFF}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

# The object-index target lays out a directory per input: in memory when it can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 fuzz/gather_corpus.py "$corpus"
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"

seeds_of() {
  case $1 in
    fuzz_link_script_escapes) echo "$corpus/link_script_escapes" ;;
    *) echo "$corpus/object_index" ;;
  esac
}

run() {  # target
  local target=$1 options=()
  [ "$target" = fuzz_link_script_escapes ] || options+=(-dict=fuzz/object_index.dict)
  [ -z "$runs" ] || options+=(-runs="$runs")
  # Each target grows its own copy of the seeds.
  local work="$corpus/work-$target"
  cp -r "$(seeds_of "$target")" "$work"
  local start=$SECONDS s=0
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" "${options[@]}" "$work" \
    >"$build/fuzz-logs/$target.log" 2>&1 || s=$?
  echo $((SECONDS - start)) >"$build/fuzz-logs/$target.seconds"
  return "$s"
}

report() {  # target status
  local log="$build/fuzz-logs/$1.log"
  if [ "$2" -eq 0 ]; then
    echo "fuzz $1: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in" \
      "$(cat "$build/fuzz-logs/$1.seconds") s, -max_len=$max_len, nothing found"
  else
    echo "fuzz $1: FAILED"
    grep -v '^#[0-9]' "$log" | tail -n 60
  fi
}

# First the object-index targets run once on each example, the last input a
# well-formed one, and must exit cleanly: what a target checks at exit (the
# leak check) is reached after such an input every time, not only when a
# timed run happens to end on one.
once="$corpus/once"
mkdir -p "$once"
for xml in examples/cpp/_xml/fwIdx/*.xml; do { printf '\0'; cat "$xml"; } >"$once/cpp-$(basename "$xml")"; done
for xml in examples/idl/_xml/fwIdx/*.xml; do { printf '\1'; cat "$xml"; } >"$once/idl-$(basename "$xml")"; done
status=0
for target in fuzz_object_index fuzz_pages_in_memory; do
  if ! "$build/fuzz/$target" "$once"/* >"$build/fuzz-logs/$target-once.log" 2>&1; then
    echo "fuzz $target: FAILED on the examples"
    tail -n 60 "$build/fuzz-logs/$target-once.log"
    status=1
  fi
done

if [ -z "$runs" ]; then
  pids=()
  for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    s=0
    wait "${pids[$i]}" || s=$?
    report "${targets[$i]}" "$s"
    [ "$s" -eq 0 ] || status=1
  done
else
  for target in "${targets[@]}"; do
    s=0
    run "$target" || s=$?
    report "$target" "$s"
    [ "$s" -eq 0 ] || status=1
  done
fi
exit "$status"
