#!/usr/bin/env bash
# The whole job side by side: morvane's command (CSV tables in, picture out,
# edges included) and the same job written with d3 (bench/job/d3_job.mjs), on
# the same seeded tables, run in turn, pair by pair.
#   bench/job/run.sh [NODES...]        (default 100000 1000000 10000000)
# Environment:
#   MORVANE_BUILD_DIR  build folder (default build/ in the repository)
#   JOB_DATA           folder keeping the generated tables between runs
#                      (default: a temporary folder removed at the end)
#   JOB_REPEAT         runs of each pair, medians shown (default 3; 1 above 1M)
#   JOB_ROWS           which rows to run, a regular expression over the row
#                      names below (default: all)
#   JOB_SEED           seed of the tables (default 15)
#   JOB_LIMIT_GB       address-space limit of each of our runs (default 16), so
#                      that a job outgrowing the machine fails alone
#   JOB_TIMEOUT        seconds before one run counts as failed (default 900)
# Time is wall-clock seconds, memory the peak resident set, both of the whole
# process as /usr/bin/time -v reports it. Rows above 1M nodes compare with
# d3's 1M job, as d3's job there is the yardstick.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${MORVANE_BUILD_DIR:-$repo/build}"
if [ "$#" -gt 0 ]; then sizes=("$@"); else sizes=(100000 1000000 10000000); fi
seed="${JOB_SEED:-15}"
rows_filter="${JOB_ROWS:-.}"
morvane="$build/bin/morvane"
reference_cap=1000000

if [ ! -x "$morvane" ]; then
  echo "== building morvane in $build" >&2
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$build" -j"${JOBS:-4}" morvane >/dev/null
fi
if [ ! -d "$here/node_modules" ]; then
  echo "== installing d3 (npm ci)" >&2
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="${JOB_DATA:-$work/tables}"

tables() {  # NODES -> folder holding nodes.csv and edges.csv
  local folder="$data/$1-seed$seed"
  if [ ! -f "$folder/edges.csv" ]; then
    echo "== writing the $1-node tables" >&2
    node "$here/make_tables.mjs" "$1" "$folder" "$seed"
  fi
  echo "$folder"
}

# Runs a command under /usr/bin/time -v; prints "SECONDS KB" or "fail".
measure() {
  local report="$work/time.txt"
  if /usr/bin/time -v -o "$report" "$@" >"$work/out.txt" 2>"$work/err.txt"; then
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i] }
                /Maximum resident set size/ { kb = $2 }
                END { printf "%.3f %d\n", s, kb }' "$report"
  else
    echo "fail"
    sed 's/^/    /' "$work/err.txt" | tail -5 >&2
  fi
}

ours() {  # FOLDER ROW
  local folder="$1" row="$2" layout extra=()
  case "$row" in
    treemap) layout="Squarified Tree Map" ;;
    geo) layout="Geo Treemap" ;;
    sunburst) layout="SunBurst" ;;
    bubble) layout="Bubble Tree" ;;
    walker) layout="Improved Walker" ;;
    radial) layout="Tree Radial" ;;
    export) layout="Squarified Tree Map"; extra=(--export-drawn "$work/drawn.graphml") ;;
    bundle-treemap) layout="Squarified Tree Map"; extra=(--bundle) ;;
    bundle-radial) layout="Tree Radial"; extra=(--bundle) ;;
  esac
  if [ "$row" != export ]; then extra+=(--snapshot "$work/out.png" --size 800x600); fi
  QT_QPA_PLATFORM=offscreen measure bash -c 'ulimit -v $(( $1 * 1024 * 1024 )); shift; exec timeout "$@"' job \
    "${JOB_LIMIT_GB:-16}" "${JOB_TIMEOUT:-900}" "$morvane" "$folder/nodes.csv" --edges "$folder/edges.csv" \
    --properties a,b --measure m --layout "$layout" "${extra[@]}"
}

d3() {  # FOLDER
  measure node --max-old-space-size=16000 "$here/d3_job.mjs" "$1/nodes.csv"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

row_names=(treemap geo sunburst bubble walker radial export bundle-treemap bundle-radial)
results="$work/results.tsv"
: >"$results"
for size in "${sizes[@]}"; do
  reference=$(( size > reference_cap ? reference_cap : size ))
  folder="$(tables "$size")"
  reference_folder="$(tables "$reference")"
  repeat="${JOB_REPEAT:-$(( size > reference_cap ? 1 : 3 ))}"
  for row in "${row_names[@]}"; do
    [[ "$row" =~ $rows_filter ]] || continue
    echo "== $row, $size nodes, $repeat pair(s)" >&2
    : >"$work/pairs.txt"
    for ((i = 0; i < repeat; ++i)); do
      echo "$(ours "$folder" "$row") $(d3 "$reference_folder")" >>"$work/pairs.txt"
    done
    if grep -q fail "$work/pairs.txt"; then
      printf '%s\t%s\t%s\tfail\n' "$size" "$row" "$reference" >>"$results"
      continue
    fi
    t_ours=$(awk '{ print $1 }' "$work/pairs.txt" | median)
    m_ours=$(awk '{ print $2 }' "$work/pairs.txt" | median)
    t_d3=$(awk '{ print $3 }' "$work/pairs.txt" | median)
    m_d3=$(awk '{ print $4 }' "$work/pairs.txt" | median)
    t_ratio=$(awk '{ print $1 / $3 }' "$work/pairs.txt" | median)
    m_ratio=$(awk '{ print $2 / $4 }' "$work/pairs.txt" | median)
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$size" "$row" "$reference" "$t_ours" "$m_ours" \
      "$t_d3" "$m_d3" "$t_ratio" "$m_ratio" >>"$results"
  done
done

echo
printf '%-9s %-15s %-9s %9s %9s %9s %9s %8s %8s\n' nodes job "d3 nodes" "ours s" "ours MB" "d3 s" "d3 MB" "time x" "mem x"
awk -F'\t' '{
  if ($4 == "fail") { printf "%-9s %-15s %-9s %9s\n", $1, $2, $3, "failed"; next }
  printf "%-9s %-15s %-9s %9.2f %9.0f %9.2f %9.0f %8.2f %8.2f\n", $1, $2, $3, $4, $5 / 1024, $6, $7 / 1024, $8, $9
}' "$results"
echo
echo "time x, mem x: medians of ours / d3 over the pairs run in turn."
