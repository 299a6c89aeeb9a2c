#!/usr/bin/env bash
# Exports the tree of GRAPH with morvane as JSON and CSV and lets
# d3-hierarchy read both (check.mjs). Not part of the test suite: it needs
# Node.js and the packages pinned here (installed with npm ci on first use).
#   scripts/tree-export-check/run.sh GRAPH [morvane options...]
# MORVANE_BUILD_DIR picks the build folder (default: build/ in the repository).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${MORVANE_BUILD_DIR:-$repo/build}"
graph="${1:?usage: scripts/tree-export-check/run.sh GRAPH [morvane options...]}"
shift

if [ ! -d "$here/node_modules" ]; then
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/morvane" "$graph" "$@" --export-tree "$work/tree.json" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/morvane" "$graph" "$@" --export-tree "$work/tree.csv" >/dev/null
node "$here/check.mjs" "$work/tree.json" "$work/tree.csv"
