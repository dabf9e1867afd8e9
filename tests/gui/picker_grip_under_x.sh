#!/usr/bin/env bash
# The page picker "Select Page" of `quiltane edit` on a real X server (Xvfb),
# resized by its grip with the mouse as a person would: dragged out, the
# window grows by the drag; dragged far in, it stays at the size it opened
# at; Enter still chooses the page, and the picker reopens at the size it
# was left at.
# Usage: picker_grip_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" "$1"

project="$work/p.qtn"
"$build/quiltane" new "$project"
site="$work/site.txt"
printf '<site><page name="About" url="./about.html"/></site>\n' >"$site"

# Waits for a dialog of the editor titled as the pattern says, gives it the
# keyboard and sets $found to it.
focus_dialog() {
  found="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" || true
  [[ -n "$found" ]] || fail "no window '$1' opened"
  timeout 30 xdotool windowfocus --sync "$found" || fail "'$1' did not take the keyboard"
}

# The sheet, the slide editor for a new slide (Alt+A) and, from its
# "Select..." (Alt+S), the page picker as $picker.
open_picker() {
  "$build/quiltane" edit "$project" --site "$site" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  focus_dialog '^Quiltane$'
  xdotool key alt+a
  focus_dialog '^Layout$'
  xdotool key alt+s
  focus_dialog '^Select Page$'
  picker="$found"
  sleep 0.3
}

size_of() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *//p'
}

# Presses the mouse on the grip in the picker's bottom-right corner and
# drags it by $1, $2 pixels in small steps.
drag_grip() {
  local width height
  IFS=x read -r width height <<<"$(size_of "$picker")"
  xdotool mousemove --window "$picker" $((width - 3)) $((height - 3))
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$picker" $((width - 3 + $1 * step / 10)) $((height - 3 + $2 * step / 10))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}

# 1. Dragged out by 120 x 80 the picker grows by as much; dragged in by
#    far more than that it goes back to the size it opened at and no smaller.
open_picker
opened="$(size_of "$picker")"
IFS=x read -r opened_width opened_height <<<"$opened"
drag_grip 120 80
grown="$((opened_width + 120))x$((opened_height + 80))"
[[ "$(size_of "$picker")" == "$grown" ]] ||
  fail "the grip dragged by 120 x 80 made the picker $(size_of "$picker"), not $grown from $opened"
drag_grip -400 -300
[[ "$(size_of "$picker")" == "$opened" ]] ||
  fail "the grip dragged far in made the picker $(size_of "$picker"), not the first size $opened"

# 2. Larger again, Enter chooses the page (End goes to it). In the slide
#    editor Tab leads from "Select..." to "Target:", where Enter is OK; in
#    the sheet Ctrl+Tab and Tab lead into the style page's first field,
#    where Enter is OK: the new slide links to the page.
drag_grip 60 40
larger="$(size_of "$picker")"
xdotool key --delay 40 End Return
dialog_closed '^Select Page$' "Enter in the resized picker"
focus_dialog '^Layout$'
xdotool key --delay 40 Tab Return
dialog_closed '^Layout$' "Enter in the slide editor"
focus_dialog '^Quiltane$'
xdotool key --delay 40 ctrl+Tab Tab Return
closed_sheet "choosing a page in the resized picker"
last_url="$("$build/quiltane" export "$project" | sed -n 's/^ *"m_Url": "\(.*\)",$/\1/p' | tail -n 1)"
[[ "$last_url" == "./about.html" ]] || fail "the new slide links to '$last_url', not ./about.html"

# 3. The picker reopens at the size it was left at.
open_picker
[[ "$(size_of "$picker")" == "$larger" ]] ||
  fail "the picker reopened at $(size_of "$picker"), not at $larger where it was left"
xdotool key Escape
dialog_closed '^Select Page$' "Escape in the picker"
focus_dialog '^Layout$'
xdotool key Escape
dialog_closed '^Layout$' "Escape in the slide editor"
focus_dialog '^Quiltane$'
xdotool key Escape
closed_sheet "Escape after reopening the picker"

echo "ok: the picker's grip made it larger, not smaller than at first; Enter chose the page in the larger picker," \
  "which reopened at that size"
