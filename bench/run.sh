#!/usr/bin/env bash
# Benchmark: times both commands on a generated documentation directory of N
# members against the parse-only floor (xmlwf over the same object-index
# files), measures their peak resident memory, adds a scaling row at 200 000
# and 2 000 000 members, and writes the figures to bench/RESULTS.md.
#
#   bench/run.sh [N] [REPS]        N defaults to 1000000, REPS to 3
#
# Environment: BENCH_SCALING=0 skips the scaling row; BENCH_FLOODS=0 skips the
# flood row (bench/floods.sh, run at the end); BENCH_SEED picks another corpus
# (default 1). Corpora are generated once into bench/cache/.
set -euo pipefail
shopt -s inherit_errexit

members=${1:-1000000}
reps=${2:-3}
seed=${BENCH_SEED:-1}
scaling=${BENCH_SCALING:-1}
floods=${BENCH_FLOODS:-1}

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
cache=$root/bench/cache
results=$root/bench/RESULTS.md

need_tool() {  # need_tool PATH DEBIAN_PACKAGE
  [ -x "$1" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y -qq "$2" >/dev/null || { apt-get update -qq && apt-get install -y -qq "$2" >/dev/null; }
  fi
  [ -x "$1" ] || { echo "bench: $1 is missing (Debian package $2)" >&2; exit 1; }
}
need_tool /usr/bin/xmlwf expat
need_tool /usr/bin/time time

echo "== building (Release) in $build"
mkdir -p "$cache"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZTRFX_TESTS=OFF -DZTRFX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target gen_corpus ztRFXData idlRFXData >/dev/null

# The cached corpora are named after the generator's sources, so a changed
# generator never reuses a stale corpus.
generator=$(cat "$root/bench/gen_corpus.cpp" "$root/bench/corpus_words.h" | sha1sum | cut -c1-8)

# corpus N: prints the documentation directory of N members, generating it once.
corpus() {
  local dir=$cache/corpus-$1-s$seed-$generator
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    echo "== generating $1 members into $dir" >&2
    "$build/bench/gen_corpus" "$dir" "$1" "$seed" >"$dir.log"
    mv "$dir.log" "$dir/.complete"
  fi
  echo "$dir"
}

# median of the numbers given as arguments
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.3f\n", (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# measure LABEL COMMAND...: runs once, sets last_seconds (wall), last_cpu
# (user + system seconds) and last_rss_kb.
# The wall time is taken around /usr/bin/time, which adds about a millisecond.
measure() {
  local label=$1; shift
  local timing; timing=$(mktemp)
  local start end status=0
  start=$(date +%s%N)
  /usr/bin/time -v -o "$timing" "$@" >"$cache/last-$label.log" 2>&1 || status=$?
  end=$(date +%s%N)
  if [ "$status" != 0 ]; then
    echo "bench: $label failed with status $status, see $cache/last-$label.log" >&2
    exit 1
  fi
  last_seconds=$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f", (e - s) / 1e9}')
  last_rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$timing")
  last_cpu=$(awk -F': ' '/User time|System time/ {t += $2} END {printf "%.3f", t}' "$timing")
  rm -f "$timing"
}

# bench_corpus N: times xmlwf, ztRFXData and idlRFXData REPS times each on the
# corpus of N members. Sets floor_s, cpp_s, idl_s (wall medians), floor_cpu,
# cpp_cpu, idl_cpu (CPU medians), cpp_rss_kb,
# idl_rss_kb (highest of the repetitions), input_bytes, member_count, files.
bench_corpus() {
  local n=$1 dir; dir=$(corpus "$n")
  local fwidx=$dir/_xml/fwIdx
  local -a xmlfiles=("$fwidx"/*.xml)
  files=${#xmlfiles[@]}
  input_bytes=$(cat "${xmlfiles[@]}" | wc -c)
  member_count=$(awk '{print $2}' "$dir/.complete")
  cat "${xmlfiles[@]}" >/dev/null  # same warm page cache for every tool

  local -a floor=() cpp=() idl=() floorc=() cppc=() idlc=()
  local cpp_rss=0 idl_rss=0 i
  for ((i = 1; i <= reps; i++)); do
    echo "== $n members, repetition $i/$reps" >&2
    measure xmlwf /usr/bin/xmlwf "${xmlfiles[@]}"
    if [ -s "$cache/last-xmlwf.log" ]; then
      echo "bench: xmlwf reported errors, see $cache/last-xmlwf.log" >&2; exit 1
    fi
    floor+=("$last_seconds"); floorc+=("$last_cpu")
    # A fresh _index for every run; removing the previous one is not timed.
    rm -rf "$dir/_index"
    measure ztRFXData "$build/ztRFXData" "$dir"
    cpp+=("$last_seconds"); cppc+=("$last_cpu"); if ((last_rss_kb > cpp_rss)); then cpp_rss=$last_rss_kb; fi
    rm -rf "$dir/_index"
    measure idlRFXData "$build/idlRFXData" "$dir"
    idl+=("$last_seconds"); idlc+=("$last_cpu"); if ((last_rss_kb > idl_rss)); then idl_rss=$last_rss_kb; fi
  done
  output_bytes=$(cat "$dir/_index"/* | wc -c)
  rm -rf "$dir/_index"
  floor_s=$(median "${floor[@]}")
  cpp_s=$(median "${cpp[@]}")
  idl_s=$(median "${idl[@]}")
  floor_cpu=$(median "${floorc[@]}")
  cpp_cpu=$(median "${cppc[@]}")
  idl_cpu=$(median "${idlc[@]}")
  cpp_rss_kb=$cpp_rss
  idl_rss_kb=$idl_rss
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1048576}'; }
rss_ratio() { awk -v k="$1" -v b="$2" 'BEGIN {printf "%.2f", k * 1024 / b}'; }
per_member_us() { awk -v s="$1" -v n="$2" 'BEGIN {printf "%.3f", s * 1e6 / n}'; }

bench_corpus "$members"
main_members=$member_count
main_table=$(cat <<EOF
| Measure | xmlwf (floor) | ztRFXData | idlRFXData |
|---|---|---|---|
| median wall time, s | $floor_s | $cpp_s | $idl_s |
| ratio to the floor (target <= 2.0) | 1.00 | $(ratio "$cpp_s" "$floor_s") | $(ratio "$idl_s" "$floor_s") |
| median CPU time (user + system), s | $floor_cpu | $cpp_cpu | $idl_cpu |
| CPU ratio to the floor | 1.00 | $(ratio "$cpp_cpu" "$floor_cpu") | $(ratio "$idl_cpu" "$floor_cpu") |
| peak RSS, MiB | | $(mib $((cpp_rss_kb * 1024))) | $(mib $((idl_rss_kb * 1024))) |
| peak RSS / input bytes (target <= 1.5) | | $(rss_ratio "$cpp_rss_kb" "$input_bytes") | $(rss_ratio "$idl_rss_kb" "$input_bytes") |

Members: $member_count in $files object-index files, $input_bytes input bytes ($(mib "$input_bytes") MiB);
$output_bytes bytes written to \`_index\` by the last run (IDL flavour).
EOF
)

scaling_table="Scaling row skipped (BENCH_SCALING=0)."
if [ "$scaling" != 0 ]; then
  bench_corpus 200000
  small=("$floor_s" "$cpp_s" "$idl_s" "$member_count" "$floor_cpu" "$cpp_cpu" "$idl_cpu")
  bench_corpus 2000000
  large=("$floor_s" "$cpp_s" "$idl_s" "$member_count" "$floor_cpu" "$cpp_cpu" "$idl_cpu")
  row() {  # row NAME INDEX
    local a b; a=$(per_member_us "${small[$2]}" "${small[3]}"); b=$(per_member_us "${large[$2]}" "${large[3]}")
    echo "| $1 | $a | $b | $(ratio "$b" "$a") |"
  }
  scaling_table=$(cat <<EOF
| Time per member, µs | 200 000 members | 2 000 000 members | ratio (target <= 1.2) |
|---|---|---|---|
$(row "xmlwf (floor), wall" 0)
$(row "ztRFXData, wall" 1)
$(row "idlRFXData, wall" 2)
$(row "xmlwf (floor), CPU" 4)
$(row "ztRFXData, CPU" 5)
$(row "idlRFXData, CPU" 6)
EOF
)
fi

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
{
  echo "# Benchmark results"
  echo
  echo "Written by \`bench/run.sh $members $reps\` on $(date -u '+%Y-%m-%d %H:%M UTC'):"
  echo "$(nproc) cores ($cpu), $(awk '/MemTotal/ {printf "%.0f", $2 / 1048576}' /proc/meminfo) GiB,"
  echo "working tree at commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown), Release build,"
  echo "corpus seed $seed, generator $generator."
  echo "Medians of $reps runs; each command runs on a fresh \`_index\`, the input files warm in the page cache."
  echo "Load average when the run ended: $(cut -d' ' -f1-3 /proc/loadavg) (the wall times suffer when other"
  echo "processes share the cores; the CPU times much less)."
  echo
  echo "## $main_members members"
  echo
  echo "$main_table"
  echo
  echo "## Scaling"
  echo
  echo "$scaling_table"
} >"$results"

echo
cat "$results"

if [ "$floods" != 0 ]; then
  "$root/bench/floods.sh" 65536 "$reps"
fi
