#!/usr/bin/env bash
# Regenerates the README's gallery: the sample graph drawn with each layout,
# named by file, the tree map coloured by a property with its legend, and the
# tidy tree once more as tall as its leaves need to show every name.
#   scripts/make-gallery.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
morvane="$build/bin/morvane"
mkdir -p "$here/docs"
draw() {  # layout, file, size, options...
  local layout="$1" file="$2" size="$3"
  shift 3
  QT_QPA_PLATFORM=offscreen "$morvane" --layout "$layout" "$@" --size "$size" \
    --snapshot "$here/docs/$file.png" >/dev/null
  echo "docs/$file.png"
}
while IFS='|' read -r layout file options; do
  # shellcheck disable=SC2086
  draw "$layout" "$file" 1200x900 $options
done <<'LIST'
Squarified Tree Map|squarified-tree-map|--hierarchy attributes --properties area,folder --measure lines
Geo Treemap|geo-treemap|--hierarchy attributes --properties area,folder --measure lines
SunBurst|sunburst|--hierarchy graph-hierarchy --measure lines
Bubble Tree|bubble-tree|--hierarchy graph-hierarchy
Improved Walker|improved-walker|--hierarchy attributes --properties area,kind
Tree Radial|tree-radial|--hierarchy graph-hierarchy --bundle
Squarified Tree Map|colour-by-kind|--hierarchy attributes --properties area,folder --measure lines --color-by kind
LIST
# A tidy tree stacks its leaves in columns: twelve pixels a leaf (and the
# margins) show every leaf's name, as tidy trees drawn for the page are.
files=$(grep '<node ' "$here/examples/sources.graphml" | grep -vc 'morvane.subgraph')
draw "Improved Walker" improved-walker-whole 900x$(((files * 12 + 199) / 100 * 100)) \
  --hierarchy attributes --properties area,kind
