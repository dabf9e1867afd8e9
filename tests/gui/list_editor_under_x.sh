#!/usr/bin/env bash
# The slides list of `quiltane edit` on a real X server (Xvfb), driven with
# the mouse and the keys as a person would: a slide dragged to another place,
# Ctrl+Down moving the selected slide, Delete removing it, Ctrl+A and Delete
# emptying the list; each stored with Enter and read back with `quiltane slides`.
# Usage: list_editor_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" "$1"

project="$work/p.qtn"

# A new project (its seven slides) opened in the sheet, which gets the keyboard.
open_new_project() {
  rm -f "$project"
  "$build/quiltane" new "$project"
  "$build/quiltane" edit "$project" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quiltane$' | head -n 1)" || true
  [[ -n "$window" ]] || fail "the sheet did not open"
  timeout 30 xdotool windowfocus --sync "$window" || fail "the sheet did not take the keyboard"
}

# The stored slides' layout names, in order, joined by commas.
layouts() {
  "$build/quiltane" slides "$project" | cut -f2 | paste -sd, -
}

new_order="magazine 1,polaroid stack,card stack,asymmetrical,grid,circles,rhomboid"

# Where row N (from 0) of the slide list is, in the sheet's own coordinates:
# the list's first row and the height of a row with its (blank) thumbnail under Xvfb.
row_x=60
row_y() { echo $((96 + 34 * $1)); }

# 1. The first slide dragged with the mouse into the upper half of the
#    fourth row goes before it.
open_new_project
# The press selects the row and starts the drag (a click before it would
# make a double-click, which opens the slide editor).
xdotool mousemove --window "$window" "$row_x" "$(row_y 0)"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --window "$window" "$row_x" $(($(row_y 0) + step * (($(row_y 3) - 3 - $(row_y 0)) / 10)))
  sleep 0.05
done
xdotool mousemove --window "$window" "$row_x" $(($(row_y 3) - 3))
sleep 0.2
xdotool mouseup 1
# The drag ends once the drop is done; Enter then goes to the sheet.
sleep 1
xdotool key Return
closed_sheet "dragging a slide"
[[ "$(layouts)" == "polaroid stack,card stack,magazine 1,asymmetrical,grid,circles,rhomboid" ]] ||
  fail "after the drag the slides are '$(layouts)'"

# 2. Ctrl+Down twice moves the selected first slide to the third place.
open_new_project
xdotool key --delay 40 Tab space ctrl+Down ctrl+Down Return
closed_sheet "Ctrl+Down"
[[ "$(layouts)" == "polaroid stack,card stack,magazine 1,asymmetrical,grid,circles,rhomboid" ]] ||
  fail "after Ctrl+Down twice the slides are '$(layouts)'"

# 3. Ctrl+Up moves it back up; Delete removes the selected slide only.
open_new_project
xdotool key --delay 40 Tab space Down Down
xdotool key --delay 40 ctrl+Up Delete Return
closed_sheet "Ctrl+Up and Delete"
[[ "$(layouts)" == "magazine 1,polaroid stack,asymmetrical,grid,circles,rhomboid" ]] ||
  fail "after Down Down Ctrl+Up Delete the slides are '$(layouts)'"

# 4. Ctrl+A and Delete empty the list.
open_new_project
xdotool key --delay 40 Tab ctrl+a Delete Return
closed_sheet "Ctrl+A and Delete"
[[ -z "$(layouts)" ]] || fail "after Ctrl+A Delete the slides are '$(layouts)'"

echo "ok: a dragged slide went where it was dropped, Ctrl+Down and Ctrl+Up moved the selection, Delete removed it," \
  "Ctrl+A and Delete emptied the list"
