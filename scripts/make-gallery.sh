#!/usr/bin/env bash
# Regenerates the README's gallery: the sample graph drawn with each layout,
# named by file, and the tree map coloured by a property with its legend.
#   scripts/make-gallery.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
morvane="$build/bin/morvane"
mkdir -p "$here/docs"
while IFS='|' read -r layout file options; do
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=offscreen "$morvane" --layout "$layout" $options --size 1200x900 \
    --snapshot "$here/docs/$file.png" >/dev/null
  echo "docs/$file.png"
done <<'LIST'
Squarified Tree Map|squarified-tree-map|--hierarchy attributes --properties area,folder --measure lines
Geo Treemap|geo-treemap|--hierarchy attributes --properties area,folder --measure lines
SunBurst|sunburst|--hierarchy graph-hierarchy --measure lines
Bubble Tree|bubble-tree|--hierarchy graph-hierarchy
Improved Walker|improved-walker|--hierarchy attributes --properties area,kind
Tree Radial|tree-radial|--hierarchy graph-hierarchy --bundle
Squarified Tree Map|colour-by-kind|--hierarchy attributes --properties area,folder --measure lines --color-by kind
LIST
