#!/usr/bin/env bash
# Sets the machine up, builds, and publishes the demo slideshow (one slide per
# layout) to out/demo; prints the page to open in a browser.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${QUILTANE_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/quiltane" demo "${1:-$root/out/demo}"
