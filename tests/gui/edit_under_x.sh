#!/usr/bin/env bash
# `quiltane edit` on a real X server (Xvfb), driven with keys as a person at
# a desktop would: a field changed and Enter stores the project; Escape
# leaves the file untouched; F1 asks the desktop to open the help document
# beside the plug-in. Usage: edit_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

build="$(cd "$1" && pwd)"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
edit_pid=""
cleanup() {
  [[ -n "$edit_pid" ]] && kill "$edit_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s "$work/edit.err" ]] && sed 's/^/  quiltane: /' "$work/edit.err" >&2
  exit 1
}

# A server of our own on the first free display; it names the display once ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.05
done
[[ -s "$work/display" ]] || fail "Xvfb named no display"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# The desktop's opener, standing in to note what it is asked to open.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

project="$work/p.qtn"
"$build/quiltane" new "$project"

# Starts `quiltane edit` and gives its sheet the keyboard.
open_sheet() {
  "$build/quiltane" edit "$project" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quiltane$' | head -n 1)" || true
  [[ -n "$window" ]] || fail "the sheet did not open"
  timeout 30 xdotool windowfocus --sync "$window" || fail "the sheet did not take the keyboard"
}

# Waits for the sheet to close; fails when it stays open or the command fails.
closed_sheet() {
  for _ in $(seq 600); do
    kill -0 "$edit_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$edit_pid" 2>/dev/null && fail "the sheet is still open after $1"
  local status=0
  wait "$edit_pid" || status=$?
  edit_pid=""
  [[ "$status" == 0 ]] || fail "quiltane edit ended with status $status after $1"
}

interval() {
  "$build/quiltane" export "$project" | sed -n 's/^ *"m_Interval": \(-*[0-9]*\),$/\1/p'
}

# 1. Ctrl+Tab to "Style", Tab into its first field ("Interval (seconds):"),
#    replace the 3 by 7, Enter for OK.
open_sheet
xdotool key --delay 40 ctrl+Tab Tab ctrl+a
xdotool type --delay 40 7
xdotool key Return
closed_sheet "Enter"
[[ "$(interval)" == 7 ]] || fail "Enter stored interval $(interval), not 7"

# 2. The same change closed with Escape: the file stays as it was.
cp "$project" "$work/before.qtn"
open_sheet
xdotool key --delay 40 ctrl+Tab Tab ctrl+a
xdotool type --delay 40 9
xdotool key Escape
closed_sheet "Escape"
cmp -s "$project" "$work/before.qtn" || fail "Escape changed the project"

# 3. F1 asks for the document beside the plug-in; the sheet stays open.
open_sheet
xdotool key F1
for _ in $(seq 200); do
  [[ -s "$work/opened" ]] && break
  sleep 0.05
done
kill -0 "$edit_pid" 2>/dev/null || fail "F1 closed the sheet"
xdotool key Escape
closed_sheet "F1 and Escape"
expected="file://$(realpath "$build/quiltane.pdf")"
[[ "$(cat "$work/opened" 2>/dev/null)" == "$expected" ]] ||
  fail "F1 opened '$(cat "$work/opened" 2>/dev/null)', not '$expected'"
cmp -s "$project" "$work/before.qtn" || fail "Help changed the project"

echo "ok: Enter stored the change, Escape and Help left the project alone"
