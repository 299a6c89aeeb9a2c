#!/usr/bin/env bash
# Every layout on paths of 100,000 and 1,000,000 nodes (a CSV node table and
# its parent -> child edges, read as a graph relation), drawn into an
# 800 x 600 PNG: whole-process time and peak memory of each run.
# Usage: bench/layouts/deep_paths.sh [NODES...]   (default 100000 1000000)
# MORVANE_BUILD_DIR picks the build folder (default: build/ in the repository).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${MORVANE_BUILD_DIR:-$repo/build}"
if [ "$#" -gt 0 ]; then sizes=("$@"); else sizes=(100000 1000000); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

layouts=("Squarified Tree Map" "Geo Treemap" "SunBurst" "Bubble Tree" "Improved Walker" "Tree Radial")
printf '| layout | nodes | seconds | peak MB |\n|---|---:|---:|---:|\n'
for n in "${sizes[@]}"; do
  awk -v n="$n" 'BEGIN { print "id,name"; for (i = 0; i < n; ++i) print i ",n" i }' > "$work/nodes.csv"
  awk -v n="$n" 'BEGIN { print "source,target"; for (i = 1; i < n; ++i) print i - 1 "," i }' > "$work/edges.csv"
  for layout in "${layouts[@]}"; do
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%e %M' -o "$work/time" \
      "$build/bin/morvane" "$work/nodes.csv" --edges "$work/edges.csv" --hierarchy graph-relation \
      --layout "$layout" --snapshot "$work/picture.png" --size 800x600 > /dev/null
    read -r seconds kilobytes < "$work/time"
    printf '| %s | %s | %s | %d |\n' "$layout" "$n" "$seconds" "$((kilobytes / 1024))"
  done
done
