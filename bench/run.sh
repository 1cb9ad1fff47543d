#!/usr/bin/env bash
# Benchmark: times both commands on generated documentation directories of N
# members, of both shapes (members nested in their classes; flat: members as
# top-level elements, long argument lists, deep hierarchies), with all the
# machine's threads and with one (ZTRFX_THREADS=1), side by side against the
# parse-only floor (xmlwf over the same object-index files); measures their
# peak resident memory; checks that one and two threads write the same bytes
# (md5 of every page); adds a 10 000 000-member row (nested shape, run once)
# and a scaling row at 200 000 and 2 000 000 members; writes the figures to
# bench/RESULTS.md.
#
#   bench/run.sh [N] [REPS]        N defaults to 1000000, REPS to 3
#
# Environment: BENCH_SCALING=0 skips the scaling row, BENCH_HUGE=0 the
# 10 000 000-member row (about 2.2 GB of XML), BENCH_FLOODS=0 the flood row
# (bench/floods.sh, run at the end); BENCH_SHAPES lists the shapes (default
# "nested flat"); BENCH_SEED picks another corpus (default 1). Corpora are
# generated once into bench/cache/.
set -euo pipefail
shopt -s inherit_errexit

members=${1:-1000000}
reps=${2:-3}
seed=${BENCH_SEED:-1}
scaling=${BENCH_SCALING:-1}
huge=${BENCH_HUGE:-1}
shapes=${BENCH_SHAPES:-nested flat}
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

# corpus N [SHAPE]: prints the documentation directory of N members of the
# shape (nested or flat, default nested), generating it once.
corpus() {
  local shape=${2:-nested} flag=() dir
  dir=$cache/corpus-$1-s$seed-$generator
  if [ "$shape" = flat ]; then dir=$cache/corpus-flat-$1-s$seed-$generator; flag=(--flat); fi
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    echo "== generating $1 members ($shape) into $dir" >&2
    "$build/bench/gen_corpus" "${flag[@]}" "$dir" "$1" "$seed" >"$dir.log"
    mv "$dir.log" "$dir/.complete"
  fi
  echo "$dir"
}

# median of the numbers given as arguments
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.3f\n", (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# measure LABEL COMMAND...: runs once, sets last_seconds (wall), last_cpu
# (user + system seconds), last_user (user seconds) and last_rss_kb.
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
  last_user=$(awk -F': ' '/User time/ {printf "%.3f", $2}' "$timing")
  rm -f "$timing"
}

# bench_corpus N [SHAPE] [REPS]: times xmlwf, then ztRFXData and idlRFXData
# with all threads and with one, REPS times each on the corpus of N members.
# Sets floor_s, cpp_s, idl_s, cpp1_s, idl1_s (wall medians), the same with
# _cpu (CPU medians) and _user (user CPU medians), cpp_rss_kb, idl_rss_kb, cpp1_rss_kb, idl1_rss_kb
# (highest of the repetitions), input_bytes, member_count, files,
# output_bytes (what the last all-threads run wrote to _index), and
# same_bytes ("yes" when a one-thread and a two-thread run wrote the same
# bytes, page by page, in both flavours; checked on the first repetition).
bench_corpus() {
  local n=$1 shape=${2:-nested} r=${3:-$reps} dir; dir=$(corpus "$n" "$shape")
  local fwidx=$dir/_xml/fwIdx
  local -a xmlfiles=("$fwidx"/*.xml)
  files=${#xmlfiles[@]}
  input_bytes=$(cat "${xmlfiles[@]}" | wc -c)
  member_count=$(awk '{print $2}' "$dir/.complete")
  cat "${xmlfiles[@]}" >/dev/null  # same warm page cache for every tool

  local -a floor=() floorc=() cmds=(ztRFXData idlRFXData) kinds=(cpp idl cpp1 idl1)
  local -A wall=() cpu=() user=() rss=()
  local i k c
  for k in "${kinds[@]}"; do rss[$k]=0; done
  same_bytes=yes
  for ((i = 1; i <= r; i++)); do
    echo "== $n members ($shape), repetition $i/$r" >&2
    measure xmlwf /usr/bin/xmlwf "${xmlfiles[@]}"
    if [ -s "$cache/last-xmlwf.log" ]; then
      echo "bench: xmlwf reported errors, see $cache/last-xmlwf.log" >&2; exit 1
    fi
    floor+=("$last_seconds"); floorc+=("$last_cpu")
    for c in 0 1; do
      local cmd=${cmds[$c]} all=${kinds[$c]} one=${kinds[$((c + 2))]}
      # A fresh _index for every run; removing the previous one is not timed.
      rm -rf "$dir/_index"
      measure "$cmd" env -u ZTRFX_THREADS "$build/$cmd" "$dir"
      wall[$all]+=" $last_seconds"; cpu[$all]+=" $last_cpu"; user[$all]+=" $last_user"
      output_bytes=$(find "$dir/_index" -type f -printf '%s\n' | awk '{t += $1} END {printf "%.0f\n", t}')
      if ((last_rss_kb > rss[$all])); then rss[$all]=$last_rss_kb; fi
      rm -rf "$dir/_index"
      if ((r > 1 || n < 5000000)); then
        measure "$cmd-1" env ZTRFX_THREADS=1 "$build/$cmd" "$dir"
        wall[$one]+=" $last_seconds"; cpu[$one]+=" $last_cpu"; user[$one]+=" $last_user"
        if ((last_rss_kb > rss[$one])); then rss[$one]=$last_rss_kb; fi
        if ((i == 1)); then
          (cd "$dir/_index" && md5sum -- *) >"$cache/md5-1.txt"
          rm -rf "$dir/_index"
          ZTRFX_THREADS=2 "$build/$cmd" "$dir" >/dev/null 2>&1
          (cd "$dir/_index" && md5sum -- *) >"$cache/md5-2.txt"
          cmp -s "$cache/md5-1.txt" "$cache/md5-2.txt" || same_bytes=no
        fi
      else
        wall[$one]=0; cpu[$one]=0; user[$one]=0  # a single run of a huge corpus: all threads only
      fi
    done
  done
  rm -rf "$dir/_index"
  floor_s=$(median "${floor[@]}")
  floor_cpu=$(median "${floorc[@]}")
  for k in "${kinds[@]}"; do
    # shellcheck disable=SC2086 # the lists are blank-separated numbers
    printf -v "${k}_s" '%s' "$(median ${wall[$k]})"
    # shellcheck disable=SC2086
    printf -v "${k}_cpu" '%s' "$(median ${cpu[$k]})"
    # shellcheck disable=SC2086
    printf -v "${k}_user" '%s' "$(median ${user[$k]})"
    printf -v "${k}_rss_kb" '%s' "${rss[$k]}"
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1048576}'; }
rss_ratio() { awk -v k="$1" -v b="$2" 'BEGIN {printf "%.2f", k * 1024 / b}'; }
per_member_us() { awk -v s="$1" -v n="$2" 'BEGIN {printf "%.3f", s * 1e6 / n}'; }

threads=$(nproc)
# shape_table: the table of the corpus just measured.
shape_table() {
  cat <<EOF
| Measure | xmlwf (floor) | ztRFXData, $threads threads | idlRFXData, $threads threads | ztRFXData, 1 thread | idlRFXData, 1 thread |
|---|---|---|---|---|---|
| median wall time, s | $floor_s | $cpp_s | $idl_s | $cpp1_s | $idl1_s |
| ratio to the floor (target <= 1.2 with all threads) | 1.00 | $(ratio "$cpp_s" "$floor_s") | $(ratio "$idl_s" "$floor_s") | $(ratio "$cpp1_s" "$floor_s") | $(ratio "$idl1_s" "$floor_s") |
| median CPU time (user + system), s | $floor_cpu | $cpp_cpu | $idl_cpu | $cpp1_cpu | $idl1_cpu |
| peak RSS, MiB | | $(mib $((cpp_rss_kb * 1024))) | $(mib $((idl_rss_kb * 1024))) | $(mib $((cpp1_rss_kb * 1024))) | $(mib $((idl1_rss_kb * 1024))) |
| peak RSS / input bytes (target <= 1.0) | | $(rss_ratio "$cpp_rss_kb" "$input_bytes") | $(rss_ratio "$idl_rss_kb" "$input_bytes") | $(rss_ratio "$cpp1_rss_kb" "$input_bytes") | $(rss_ratio "$idl1_rss_kb" "$input_bytes") |

Members: $member_count in $files object-index files, $input_bytes input bytes ($(mib "$input_bytes") MiB);
$output_bytes bytes written to \`_index\` by the last all-threads run (IDL flavour). Every page the same with
1 and 2 threads (md5, both flavours): $same_bytes.
EOF
}

main_tables=""
base=()
for shape in $shapes; do
  bench_corpus "$members" "$shape"
  main_members=$member_count
  main_tables+="### Shape: $shape"$'\n\n'"$(shape_table)"$'\n\n'
  # Per member, for the 10 000 000-member row.
  if [ "$shape" = nested ]; then
    base=("$floor_s" "$cpp_s" "$idl_s" "$member_count" "$cpp_cpu" "$idl_cpu" "$cpp_user" "$idl_user" "$output_bytes")
  fi
done

huge_table="10 000 000-member row skipped (BENCH_HUGE=0, or no nested shape measured)."
if [ "$huge" != 0 ] && ((${#base[@]})); then
  bench_corpus 10000000 nested 1
  huge_dir=$(corpus 10000000)
  # The machine's own cost of writing that much: dd writes as many bytes as
  # each run wrote to `_index`, in 64 KiB blocks, into the same file system.
  # A run writes its pages some seconds after the previous run's pages were
  # freed (it parses first); a machine that hands freed memory back to its
  # host then pays to touch it again, so dd waits as long.
  write_control() {  # write_control BYTES: sets last_seconds
    rm -f "$huge_dir/write-control"
    sleep 10
    measure dd dd if=/dev/zero of="$huge_dir/write-control" bs=65536 count=$(($1 / 65536)) status=none
    rm -f "$huge_dir/write-control"
  }
  write_control "${base[8]}"
  dd_small=$last_seconds
  write_control "$output_bytes"
  dd_large=$last_seconds
  per_byte_ratio=$(awk -v a="$dd_small" -v na="${base[8]}" -v b="$dd_large" -v nb="$output_bytes" \
    'BEGIN {printf "%.2f", (b / nb) / (a / na)}')
  huge_row() {  # huge_row NAME SECONDS_N SECONDS_10M [RSS_KB]
    local a b; a=$(per_member_us "$2" "${base[3]}"); b=$(per_member_us "$3" "$member_count")
    echo "| $1 | $a | $b | $(ratio "$b" "$a") | ${4:+$(rss_ratio "${4:-0}" "$input_bytes")} |"
  }
  huge_table=$(cat <<EOF
One run of each command with all threads (nested shape): $member_count members in $files files,
$input_bytes input bytes ($(mib "$input_bytes") MiB); time per member against the $main_members-member run above.

| Time per member, µs | $main_members members | 10 000 000 members | ratio (target <= 1.2) | peak RSS / input (target <= 1.0) |
|---|---|---|---|---|
$(huge_row "xmlwf (floor), wall" "${base[0]}" "$floor_s")
$(huge_row "ztRFXData, $threads threads, wall" "${base[1]}" "$cpp_s" "$cpp_rss_kb")
$(huge_row "idlRFXData, $threads threads, wall" "${base[2]}" "$idl_s" "$idl_rss_kb")
$(huge_row "ztRFXData, CPU (user + system)" "${base[4]}" "$cpp_cpu")
$(huge_row "idlRFXData, CPU (user + system)" "${base[5]}" "$idl_cpu")
$(huge_row "ztRFXData, user CPU" "${base[6]}" "$cpp_user")
$(huge_row "idlRFXData, user CPU" "${base[7]}" "$idl_user")

Writing the output alone, for comparison: dd of ${base[8]} bytes (what the $main_members-member run
wrote) took $dd_small s; of $output_bytes bytes (what the 10 000 000-member run wrote), $dd_large s:
per byte, $per_byte_ratio times as long. The system time of a large run depends on the machine's
memory as much as on the run: pages the kernel must first find (other files kept in memory, a
page cache that was dropped) cost it more than pages just freed.
EOF
)
fi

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
# The sections other scripts write (bench/floods.sh, bench/search.sh) are kept.
kept=$(python3 - "$results" <<'PY'
import re, sys
try:
    text = open(sys.argv[1], encoding="utf-8").read()
except FileNotFoundError:
    sys.exit(0)
for part in re.split(r"(?m)^(?=## )", text):
    if part.startswith("## Floods") or part.startswith("## Search"):
        print(part.rstrip("\n") + "\n")
PY
)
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
  echo "$main_tables"
  echo "## 10 000 000 members"
  echo
  echo "$huge_table"
  echo
  echo "## Scaling"
  echo
  echo "$scaling_table"
  if [ -n "$kept" ]; then
    echo
    echo "$kept"
  fi
} >"$results"

echo
cat "$results"

if [ "$floods" != 0 ]; then
  "$root/bench/floods.sh" 65536 "$reps"
fi
