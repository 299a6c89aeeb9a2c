#!/usr/bin/env bash
# Sets everything up and opens the sample graph in the Hierarchy explorer.
# Without a display, renders the sample graph to build/sample.png instead.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/bin/morvane" "$@"
fi
echo "run-app: no display; rendering the sample graph to build/sample.png"
QT_QPA_PLATFORM=offscreen "$here/build/bin/morvane" --snapshot "$here/build/sample.png" --size 1200x900 "$@"
echo "run-app: wrote $here/build/sample.png"
