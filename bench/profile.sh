#!/usr/bin/env bash
# Where the time of a run goes, per step and per function.
#
#   bench/profile.sh perf [N]        sampled wall-clock profile (cpu-clock), N defaults to 1000000
#   bench/profile.sh callgrind [N]   instruction counts under valgrind, N defaults to 100000
#
# Both flavours are profiled on the corpus of bench/run.sh (generated into
# bench/cache/ when missing), from a Release build with debug information and
# frame pointers in build-bench-prof. Reports land in bench/cache/profile-*.txt.
# perf needs only the software clock event, so it works in a VM without
# hardware counters; callgrind counts instructions, not cache misses.
set -euo pipefail
shopt -s inherit_errexit

tool=${1:-perf}
case $tool in
  perf) members=${2:-1000000} ;;
  callgrind) members=${2:-100000} ;;
  *) echo "usage: bench/profile.sh perf|callgrind [N]" >&2; exit 2 ;;
esac
seed=${BENCH_SEED:-1}

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench-prof
cache=$root/bench/cache
mkdir -p "$cache"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" \
  -DZTRFX_TESTS=OFF -DZTRFX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target gen_corpus ztRFXData idlRFXData >/dev/null

generator=$(cat "$root/bench/gen_corpus.cpp" "$root/bench/corpus_words.h" | sha1sum | cut -c1-8)
dir=$cache/corpus-$members-s$seed-$generator
if [ ! -f "$dir/.complete" ]; then
  rm -rf "$dir"
  "$build/bench/gen_corpus" "$dir" "$members" "$seed" >"$dir.log"
  mv "$dir.log" "$dir/.complete"
fi

for program in ztRFXData idlRFXData; do
  report=$cache/profile-$tool-$program-$members.txt
  rm -rf "$dir/_index"
  if [ "$tool" = perf ]; then
    data=$cache/perf-$program-$members.data
    perf record -q -e cpu-clock -F 500 --call-graph dwarf,16384 -o "$data" \
      "$build/$program" "$dir" >/dev/null
    {
      echo "# $program, $members members: share of the samples per step, hottest leaf functions"
      perf script -i "$data" -F comm,tid,time,ip,sym,dso 2>/dev/null | python3 "$root/bench/perf_steps.py"
      echo
      echo "# Hottest functions (self)"
      perf report -i "$data" --no-children --sort dso,symbol --stdio -g none 2>/dev/null |
        grep -v '^#' | grep -v '^$' | awk 'NR <= 40'
    } >"$report"
  else
    data=$cache/callgrind-$program-$members.out
    valgrind --tool=callgrind --callgrind-out-file="$data" "$build/$program" "$dir" >/dev/null 2>&1
    {
      echo "# $program, $members members: instructions per function, inclusive"
      callgrind_annotate --inclusive=yes "$data" 2>/dev/null | sed -n '/file:function/,$p' | awk 'NR <= 80'
      echo
      echo "# Instructions per function, self"
      callgrind_annotate "$data" 2>/dev/null | sed -n '/file:function/,$p' | awk 'NR <= 50'
    } >"$report"
  fi
  rm -rf "$dir/_index"
  echo "== $report"
  head -40 "$report"
done
