#!/usr/bin/env bash
# Side-by-side timing of our layouts and their peers on the same generated
# trees. Usage: bench/peers/run.sh [LEAVES...]   (default 10000 100000 1000000)
# MORVANE_BUILD_DIR picks the build folder (default: build/ in the repository).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${MORVANE_BUILD_DIR:-$repo/build}"
if [ "$#" -gt 0 ]; then sizes=("$@"); else sizes=(10000 100000 1000000); fi

programs() { grep -v '^[[:space:]]*\(#\|$\)' "$here/peers.list"; }

ours_targets=()
while read -r kind name; do
  [ "$kind" = ours ] && ours_targets+=("$name")
done < <(programs)

echo "== building ${ours_targets[*]} in $build" >&2
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j"${JOBS:-4}" "${ours_targets[@]}" >/dev/null

# Each peer script's folder holds its own pinned package.json.
while read -r kind name; do
  [ "$kind" = peer ] || continue
  folder="$(dirname "$here/$name")"
  if [ -f "$folder/package.json" ] && [ ! -d "$folder/node_modules" ]; then
    echo "== installing the packages of $name (npm ci)" >&2
    (cd "$folder" && npm ci --no-audit --no-fund >/dev/null)
  fi
done < <(programs)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "== writing trees of ${sizes[*]} leaves" >&2
"$build/bin/bench_peers_layouts" --write-trees "$work" "${sizes[@]}"

: > "$work/rows.tsv"
while read -r kind name; do
  echo "== running $kind $name" >&2
  case "$kind" in
    ours) command=("$build/bin/$name") ;;
    peer) command=(node --max-old-space-size=16000 "$here/$name") ;;
    *) echo "peers.list: unknown kind '$kind'" >&2; exit 2 ;;
  esac
  if ! "${command[@]}" "$work" "${sizes[@]}" | sed "s/^row\t/$kind\t$name\t/" >> "$work/rows.tsv"; then
    echo "warning: $name stopped early; the table shows what it printed" >&2
  fi
done < <(programs)

node "$here/print_table.mjs" < "$work/rows.tsv"
