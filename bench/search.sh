#!/usr/bin/env bash
# Benchmark of the search: ztRFXSearch against the parse-only floor (xmlwf
# over the same object-index files) on the benchmark corpus of bench/run.sh,
# its peak resident memory against the input size, then the page itself in
# headless chromium from file:// (bench/search_bench.js): start-up bytes,
# bytes of index each query needs, and the time from each keystroke to the
# results drawn over the query set. Writes the "Search" section of
# bench/RESULTS.md (the rest of the file is left as it is).
#
#   bench/search.sh [N] [REPS]     N defaults to 1000000, REPS to 3
set -euo pipefail
shopt -s inherit_errexit

members=${1:-1000000}
reps=${2:-3}
seed=${BENCH_SEED:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
cache=$root/bench/cache
results=$root/bench/RESULTS.md

for tool in /usr/bin/xmlwf:expat /usr/bin/time:time /usr/bin/chromium:chromium; do
  if [ ! -x "${tool%%:*}" ]; then
    echo "search bench: ${tool%%:*} is missing (Debian package ${tool##*:})" >&2
    exit 1
  fi
done
if [ ! -d "$root/tests/browser/node_modules/puppeteer-core" ]; then
  (cd "$root/tests/browser" && npm ci --no-audit --no-fund --loglevel=error)
fi

echo "== building (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZTRFX_TESTS=OFF -DZTRFX_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target gen_corpus ztRFXSearch ztRFXData >/dev/null

# The corpus of bench/run.sh, named after the generator's sources.
generator=$(cat "$root/bench/gen_corpus.cpp" "$root/bench/corpus_words.h" | sha1sum | cut -c1-8)
doc=$cache/corpus-$members-s$seed-$generator
if [ ! -f "$doc/.complete" ]; then
  rm -rf "$doc"
  mkdir -p "$cache"
  echo "== generating $members members into $doc"
  "$build/bench/gen_corpus" "$doc" "$members" "$seed" >"$doc.log"
  mv "$doc.log" "$doc/.complete"
fi

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%.3f\n", (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# measure COMMAND...: sets wall (s), cpu (user + system s) and rss_kb.
measure() {
  local timing start end
  timing=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -v -o "$timing" "$@" >"$cache/last-search.log" 2>&1
  end=$(date +%s%N)
  wall=$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f", (e - s) / 1e9}')
  cpu=$(awk -F': ' '/User time|System time/ {t += $2} END {printf "%.3f", t}' "$timing")
  rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$timing")
  rm -f "$timing"
}

floor_w=() floor_c=() search_w=() search_c=() search_rss=0 data_w=() data_c=() data_rss=0
for ((i = 0; i < reps; i++)); do
  echo "== run $((i + 1)) of $reps"
  measure sh -c 'xmlwf "$@" >/dev/null' xmlwf "$doc"/_xml/fwIdx/*.xml
  floor_w+=("$wall") floor_c+=("$cpu")
  rm -rf "$doc/_search"
  measure "$build/ztRFXSearch" "$doc"
  search_w+=("$wall") search_c+=("$cpu")
  ((rss_kb > search_rss)) && search_rss=$rss_kb
  # ztRFXData on the same files, measured alongside for reference.
  rm -rf "$doc/_index"
  measure "$build/ztRFXData" "$doc"
  data_w+=("$wall") data_c+=("$cpu")
  ((rss_kb > data_rss)) && data_rss=$rss_kb
done
rm -rf "$doc/_index"
dw=$(median "${data_w[@]}") dc=$(median "${data_c[@]}")
fw=$(median "${floor_w[@]}") fc=$(median "${floor_c[@]}")
sw=$(median "${search_w[@]}") sc=$(median "${search_c[@]}")
input=$(cat "$doc"/_xml/fwIdx/*.xml | wc -c)
written=$(du -sb "$doc/_search" | cut -f1)
files=$(find "$doc/_search" -type f | wc -l)

echo "== browser"
browser_json=$(mktemp)
trap 'rm -f "$browser_json"' EXIT
node "$root/bench/search_bench.js" "$doc" >"$browser_json"

section=$(python3 - "$browser_json" <<PY
import json, statistics, sys
d = json.load(open(sys.argv[1]))
ratio = lambda a, b: "%.2f" % (float(a) / float(b))
rss_mib = $search_rss / 1024
lines = []
w = lines.append
w("## Search")
w("")
w("Written by \`bench/search.sh $members $reps\` on $(date -u '+%Y-%m-%d %H:%M') UTC, working tree at commit")
w("$(git -C "$root" rev-parse --short HEAD), Release build; corpus seed $seed, generator $generator; $(nproc) cores,")
w("load average when the run ended: $(cut -d' ' -f1-3 /proc/loadavg) (wall times suffer when other processes")
w("share the cores; CPU times much less). Medians of $reps runs, each on a fresh \`_search\`.")
w("")
w("| Measure | xmlwf (floor) | ztRFXSearch | ztRFXData (reference) |")
w("|---|---|---|---|")
w("| median wall time, s | $fw | $sw | $dw |")
w("| ratio to the floor (target <= 1.5) | 1.00 | %s | %s |" % (ratio("$sw", "$fw"), ratio("$dw", "$fw")))
w("| median CPU time (user + system), s | $fc | $sc | $dc |")
w("| CPU ratio to the floor | 1.00 | %s | %s |" % (ratio("$sc", "$fc"), ratio("$dc", "$fc")))
w("| peak RSS, MiB | | %.1f | %.1f |" % (rss_mib, $data_rss / 1024))
w("| peak RSS / input bytes (target <= 1.5) | | %s | %s |" % (ratio($search_rss * 1024, $input), ratio($data_rss * 1024, $input)))
w("")
w("Input: $members members, $input bytes; written: $written bytes in $files files.")
w("")
w("In headless chromium, \`_search/search.htm\` opened from file://, each query typed one keystroke at a")
w("time in a fresh page (bench/search_bench.js). Start-up: the page and the scripts it loads before the")
w("first query, %d bytes (target <= 65536): %s." % (d["startupBytes"], ", ".join("%s %d" % kv for kv in d["startupFiles"].items())))
w("Index bytes are those of every data file the query's last keystroke used (directories, summaries,")
w("blocks; cached or not), target <= 262144. Times run from the input event to the results drawn, and")
w("to the next frame painted.")
w("")
w("| Query | Text | Matches | Index files | Index bytes | Keystrokes | Drawn, ms (median / worst) | Painted, ms (median / worst) |")
w("|---|---|---|---|---|---|---|---|")
allp, alld, last = [], [], []
for q in d["queries"]:
    ks = q["keystrokes"]
    dr = [k["drawnMs"] for k in ks]
    pa = [k["paintedMs"] for k in ks]
    alld += dr; allp += pa; last.append(pa[-1])
    w("| %s | \`%s\` | %d | %d | %d | %d | %.1f / %.1f | %.1f / %.1f |" % (q["label"], q["text"], q["total"], len(q["files"]),
      q["bytes"], len(ks), statistics.median(dr), max(dr), statistics.median(pa), max(pa)))
w("")
w("Over every keystroke of the query set (%d): drawn median %.1f ms, worst %.1f ms; painted median %.1f ms," %
  (len(allp), statistics.median(alld), max(alld), statistics.median(allp)))
w("worst %.1f ms (target: median <= 100). Over the last keystroke of each query: painted median %.1f ms," %
  (max(allp), statistics.median(last)))
w("worst %.1f ms. Most index bytes for one query: %d." % (max(last), max(q["bytes"] for q in d["queries"])))
print("\n".join(lines))
PY
)

# Replace the section (from its heading to the next "## " heading or the end).
touch "$results"
python3 - "$results" "$section" <<'PY'
import re, sys
path, section = sys.argv[1], sys.argv[2].rstrip("\n") + "\n"
text = open(path).read()
m = re.search(r"(?ms)^## Search\n.*?(?=^## (?!Search)|\Z)", text)
text = (text[:m.start()] + section + ("\n" + text[m.end():] if text[m.end():] else "")) if m else text.rstrip("\n") + "\n\n" + section
open(path, "w").write(text)
PY
echo "== wrote the Search section of $results"
echo "$section"
