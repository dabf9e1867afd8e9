#!/usr/bin/env bash
# What a designer does in `quiltane edit` on a real X server (Xvfb): Preview
# (F5) publishes the sheet's working values into a private folder and asks
# the desktop to open its page, again into the same folder, and the folder
# goes when the sheet closes, the project untouched; Ctrl+Z and
# Ctrl+Shift+Z undo and redo slide changes before OK; pictures dragged from
# another program onto the slide editor's image list are added, and a file
# that is no picture is named and left out.
# Usage: designer_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" "$1"
export TMPDIR="$work/tmp"
mkdir -m 700 -p "$TMPDIR"

# The desktop's opener, standing in for the browser: it notes what it is
# asked to open and keeps a copy of the page as it was then.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened"
n=\$(wc -l < "$work/opened")
cp "\${1#file://}" "$work/page-\$n.html" 2>/dev/null || true
STUB
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

project="$work/p.qtn"
"$build/quiltane" new "$project"
cp "$project" "$work/before.qtn"

open_sheet() {
  "$build/quiltane" edit "$project" "$@" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quiltane$' | head -n 1)" || true
  [[ -n "$window" ]] || fail "the sheet did not open"
  timeout 30 xdotool windowfocus --sync "$window" || fail "the sheet did not take the keyboard"
}

focus_dialog() {
  local found
  found="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" || true
  [[ -n "$found" ]] || fail "no window '$1' opened"
  timeout 30 xdotool windowfocus --sync "$found" || fail "'$1' did not take the keyboard"
  echo "$found"
}

opened_count() {
  [[ -s "$work/opened" ]] && wc -l <"$work/opened" || echo 0
}

wait_opened() {
  for _ in $(seq 400); do
    [[ "$(opened_count)" -ge "$1" ]] && return 0
    sleep 0.05
  done
  fail "the browser was asked to open $(opened_count) pages, not $1"
}

slide_count() {
  "$build/quiltane" slides "$project" | grep -c '^[0-9]'
}

# 1. Preview: F5 publishes and opens the page; the interval typed on the
#    style page (not stored) is in the second preview, in the same folder.
open_sheet
xdotool key F5
wait_opened 1
page="$(sed -n 1p "$work/opened")"
[[ "$page" == file://"$TMPDIR"/quiltane-preview-*/index.html ]] || fail "Preview opened '$page'"
folder="$(dirname "${page#file://}")"
[[ -d "$folder" ]] || fail "the preview folder $folder is not there while the sheet is open"
[[ "$(stat -c %a "$folder")" == 700 ]] || fail "the preview folder is open to others: $(stat -c %a "$folder")"
xdotool key --delay 40 ctrl+Tab Tab ctrl+a
xdotool type --delay 40 8
xdotool key F5
wait_opened 2
[[ "$(sed -n 2p "$work/opened")" == "$page" ]] || fail "the second preview opened '$(sed -n 2p "$work/opened")', not '$page'"
cmp -s "$work/page-1.html" "$work/page-2.html" && fail "the second preview shows the same page as the first"
xdotool key Escape
closed_sheet "Escape after Preview"
[[ -e "$folder" ]] && fail "the preview folder $folder is still there after the sheet closed"
cmp -s "$project" "$work/before.qtn" || fail "Preview changed the project"

# 2. Undo and redo: Remove the first slide (Tab into the list, Space, Alt+R),
#    Remove All (Alt+M); Ctrl+Z twice brings all seven back, Ctrl+Shift+Z
#    takes the first away again; Enter in the style page's first field
#    stores six.
[[ "$(slide_count)" == 7 ]] || fail "a new project has $(slide_count) slides"
open_sheet
# A button's letter presses it a moment later, as a click shows: each key waits.
for key in Tab space alt+r alt+m ctrl+z ctrl+z ctrl+shift+z ctrl+Tab Tab Return; do
  xdotool key "$key"
  sleep 0.3
done
closed_sheet "undo and redo"
[[ "$(slide_count)" == 6 ]] || fail "after remove, remove all, two undos and a redo $(slide_count) slides were stored, not 6"

# 3. A drop from another program: the picture is added, the text file is
#    named in a message and left out.
mkdir -p "$work/pictures"
picture="$work/pictures/beach.png"
"$build/quiltane" toolbar-bitmap "$picture"
printf 'no picture\n' >"$work/pictures/notes.txt"
"$build/quiltane_drag_source" "$picture" "$work/pictures/notes.txt" &
source_pid=$!
source_window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Drag source$' | head -n 1)" || true
[[ -n "$source_window" ]] || fail "the drag source did not open"
open_sheet
xdotool key alt+a
layout="$(focus_dialog '^Layout$')"
list="$(xdotool search --onlyvisible --name '^Layout$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$layout")"
# The image list: the left part of the "Images" group, below the middle.
target_x=$((X + WIDTH / 3))
target_y=$((Y + HEIGHT * 55 / 100))
xdotool mousemove --sync 80 60 mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove --sync $((80 + (target_x - 80) * step / 12)) $((60 + (target_y - 60) * step / 12))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
message=""
for _ in $(seq 200); do
  message="$(xdotool search --onlyvisible --name '^Quiltane$' | grep -vx "$window" | head -n 1)" || true
  [[ -n "$message" ]] && break
  sleep 0.05
done
[[ -n "$message" ]] || fail "the drop named no refused file"
timeout 30 xdotool windowfocus --sync "$message" || fail "the message did not take the keyboard"
xdotool key Return
focus_dialog '^Layout$' >/dev/null
# From "Layout:" Enter is OK (a new slide opens with the focus on "Select...").
xdotool key --delay 100 alt+l Return
dialog_closed '^Layout$' "Enter in the slide editor"
focus_dialog '^Quiltane$' >/dev/null
xdotool key --delay 40 ctrl+Tab Tab Return
closed_sheet "dropping pictures"
added="$("$build/quiltane" assets "$project" | tail -n 1 | cut -f 2)"
[[ "$added" == "$picture" ]] || fail "the last image entry is '$added', not the dropped '$picture'"
"$build/quiltane" assets "$project" | grep -q notes.txt && fail "the text file was added"

# 4. `quiltane preview`: the chosen object alone, opened, printed, and its
#    folder removed once standard input ends; the project untouched.
"$build/quiltane" add "$project" >/dev/null
"$build/quiltane" remove-slide "$project" 1 2 3 4 5 6 >/dev/null
cp "$project" "$work/before-preview.qtn"
: >"$work/opened"
printed="$("$build/quiltane" preview "$project" --object 1 </dev/null 2>"$work/edit.err")" ||
  fail "quiltane preview failed"
[[ "$(cat "$work/opened")" == "file://$printed" ]] || fail "preview printed '$printed' but opened '$(cat "$work/opened")'"
[[ "$printed" == "$TMPDIR"/quiltane-preview-*/index.html ]] || fail "preview published into '$printed'"
[[ -e "$(dirname "$printed")" ]] && fail "the preview folder is still there after the command ended"
# One object on the page: the first and only element id.
grep -q 'id="quiltane0"' "$work/page-1.html" || fail "the preview page holds no object"
grep -q 'id="quiltane1"' "$work/page-1.html" && fail "the preview page holds more than the chosen object"
"$build/quiltane" preview "$project" </dev/null >/dev/null 2>>"$work/edit.err" || fail "quiltane preview of object 0 failed"
cmp -s "$work/page-1.html" "$work/page-2.html" && fail "--object 1 previewed the same page as object 0"
cmp -s "$project" "$work/before-preview.qtn" || fail "quiltane preview changed the project"

echo "ok: Preview published the working values twice into one private folder that went with the sheet," \
  "Ctrl+Z and Ctrl+Shift+Z undid and redid slide changes, a dropped picture was added and a text file refused," \
  "quiltane preview opened the object alone and removed its folder"
