#!/usr/bin/env bash
# Flood row of the benchmark: times both commands on the five inputs whose
# names share one value of a public hash (bench/gen_floods.cpp: class
# dictionary, member dictionary, shared container texts, release grouping,
# written doublons), each against its control of the same size with ordinary
# distinct names, and writes the table into bench/RESULTS.md under
# "## Floods" (replacing an earlier one).
#
#   bench/floods.sh [N] [REPS]     N names per input (default 65536), REPS runs (default 3)
#
# A flood should take at most twice its control: the tables are keyed with a
# random key, so names chosen against a public hash spread like any others.
set -euo pipefail
shopt -s inherit_errexit

names=${1:-65536}
reps=${2:-3}

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
cache=$root/bench/cache
results=$root/bench/RESULTS.md

echo "== building (Release) in $build"
mkdir -p "$cache"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZTRFX_TESTS=OFF -DZTRFX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target gen_floods ztRFXData idlRFXData >/dev/null

generator=$(sha1sum <"$root/bench/gen_floods.cpp" | cut -c1-8)
kinds=(classes functions containers deprecations doublons)

# tree KIND flood|control: prints the documentation directory, generating it once.
tree() {
  local dir=$cache/floods-$names-$generator/$1-$2
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    echo "== generating $1 ($2), $names names" >&2
    local mode=""; [ "$2" = control ] && mode=control
    "$build/bench/gen_floods" tree "$1" "$dir" "$names" $mode >"$dir.log"
    mv "$dir.log" "$dir/.complete"
  fi
  echo "$dir"
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.3f\n", (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# run_once COMMAND DIR: one run on a fresh _index; prints its wall and CPU
# (user + system) seconds.
run_once() {
  rm -rf "$2/_index"
  local timing start end; timing=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S" -o "$timing" "$1" "$2" >"$cache/last-flood.log" 2>&1 ||
    { echo "bench: $1 $2 failed, see $cache/last-flood.log" >&2; exit 1; }
  end=$(date +%s%N)
  rm -rf "$2/_index"
  awk -v s="$start" -v e="$end" '{printf "%.3f %.3f\n", (e - s) / 1e9, $1 + $2}' "$timing"
  rm -f "$timing"
}

rows=""
worst=0
for kind in "${kinds[@]}"; do
  flood=$(tree "$kind" flood)
  control=$(tree "$kind" control)
  cat "$flood"/_xml/fwIdx/*.xml "$control"/_xml/fwIdx/*.xml >/dev/null  # warm page cache
  for prog in ztRFXData idlRFXData; do
    fw=() fc=() cw=() cc=()
    for ((i = 1; i <= reps; i++)); do
      echo "== $kind, $prog, repetition $i/$reps" >&2
      read -r w u < <(run_once "$build/$prog" "$control"); cw+=("$w"); cc+=("$u")
      read -r w u < <(run_once "$build/$prog" "$flood"); fw+=("$w"); fc+=("$u")
    done
    fwm=$(median "${fw[@]}"); cwm=$(median "${cw[@]}"); fcm=$(median "${fc[@]}"); ccm=$(median "${cc[@]}")
    wall_ratio=$(awk -v a="$fwm" -v b="$cwm" 'BEGIN {printf "%.2f", a / b}')
    cpu_ratio=$(awk -v a="$fcm" -v b="$ccm" 'BEGIN {printf "%.2f", a / b}')
    worst=$(awk -v a="$wall_ratio" -v c="$cpu_ratio" -v b="$worst" 'BEGIN {m = (a > c) ? a : c; print (m > b) ? m : b}')
    rows+="| $kind | $prog | $fwm | $cwm | $wall_ratio | $fcm | $ccm | $cpu_ratio |"$'\n'
  done
done

table=$(cat <<EOF
## Floods

Written by \`bench/floods.sh $names $reps\` on $(date -u '+%Y-%m-%d %H:%M UTC'), working tree at commit
$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown), generator $generator. Each input files $names
names that share one value of a public hash (\`bench/gen_floods.cpp\`) in one table; its control files as
many distinct names of the same lengths. Medians of $reps runs (wall time, and CPU time = user + system),
each on a fresh \`_index\`; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (wall times suffer
when other processes share the cores, CPU times much less).

| Input (table) | Command | flood wall, s | control wall, s | wall ratio | flood CPU, s | control CPU, s | CPU ratio |
|---|---|---|---|---|---|---|---|
${rows%$'\n'}

Highest ratio: $worst (target <= 2.0).
EOF
)

# Replace the section "## Floods" (up to the next "## " heading) or append it.
touch "$results"
awk -v table="$table" '
  /^## Floods$/ {skip = 1; if (!done) {print table; print ""; done = 1}; next}
  skip && /^## / {skip = 0}
  !skip {print}
  END {if (!done) {print ""; print table}}
' "$results" >"$results.new"
mv "$results.new" "$results"

echo
echo "$table"
