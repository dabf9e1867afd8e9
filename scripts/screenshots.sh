#!/usr/bin/env bash
# Renders the property sheet's pages, the open colour popup and the slide
# editor into docs/screenshots/ (off screen, no display needed), and a
# preview of the demo in the browser (under Xvfb, when it is there). Builds first.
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

# A preview as the browser shows it: `quiltane preview` of the demo project
# under a private X server, with the screenshot taker standing in for the
# desktop's browser. Left out where Xvfb or Chromium is missing.
if command -v xvfb-run >/dev/null 2>&1 && command -v node >/dev/null 2>&1; then
  work="$(mktemp -d)"
  trap 'rm -f "$screen"; rm -rf "$work"' EXIT
  "$build/quiltane" demo "$work/demo" >/dev/null
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
node "$root/scripts/preview-shot.mjs" "\$1" "$root/docs/screenshots/preview.png" > "$work/shot.log" 2>&1
touch "$work/done"
STUB
  chmod +x "$work/bin/xdg-open"
  # The preview lasts until its input ends: here, until the shot is taken.
  (for _ in $(seq 600); do [[ -e "$work/done" ]] && break; sleep 0.1; done) |
    PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb xvfb-run -a "$build/quiltane" preview "$work/demo/demo.qtn" >/dev/null
  if [[ -s "$root/docs/screenshots/preview.png" ]] && grep -q preview.png "$work/shot.log"; then
    echo "$root/docs/screenshots/preview.png"
  else
    echo "screenshots: the preview was not shot: $(cat "$work/shot.log" 2>/dev/null)" >&2
    exit 1
  fi
fi
