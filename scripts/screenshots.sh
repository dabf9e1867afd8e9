#!/usr/bin/env bash
# Renders the property sheet's pages, the open colour popup and the slide
# editor into docs/screenshots/ (off screen, no display needed). Builds first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILTANE_BUILD_DIR:-$root/build}"
[[ -f "$build/build.ninja" ]] || QUILTANE_BUILD_DIR="$build" "$root/scripts/setup.sh"
cmake --build "$build" --target quiltane_screenshots
# Off screen on a laptop's screen of 1366 x 768, which the sheet fits.
screen="$(mktemp --suffix=.json)"
trap 'rm -f "$screen"' EXIT
cat >"$screen" <<'JSON'
{"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
QT_QPA_PLATFORM="offscreen:configfile=$screen" "$build/quiltane_screenshots" "$root/docs/screenshots"
