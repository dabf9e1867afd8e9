#!/usr/bin/env bash
# Renders the property sheet's pages and the open colour popup into
# docs/screenshots/ (off screen, no display needed). Builds first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILTANE_BUILD_DIR:-$root/build}"
[[ -f "$build/build.ninja" ]] || QUILTANE_BUILD_DIR="$build" "$root/scripts/setup.sh"
cmake --build "$build" --target quiltane_screenshots
QT_QPA_PLATFORM=offscreen "$build/quiltane_screenshots" "$root/docs/screenshots"
