#!/usr/bin/env bash
# `quiltane edit` on a real X server (Xvfb), driven with keys as a person at
# a desktop would: a field changed and Enter stores the project; Escape
# leaves the file untouched; F1 asks the desktop to open the help document
# beside the plug-in; a slide added in the slide editor, with an image file
# typed into the file dialog and a page chosen in the page picker, is stored;
# a field without an integer keeps the focus when Ctrl+Tab is refused; the
# style page's Alt letters lead to their fields; opening a slide and OK
# without an edit leaves the project byte for byte; Qt's own options are
# taken.
# Usage: edit_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" "$1"

# The desktop's opener, standing in to note what it is asked to open.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

project="$work/p.qtn"
"$build/quiltane" new "$project"

# Starts `quiltane edit` (with any further arguments) and gives its sheet the keyboard.
open_sheet() {
  "$build/quiltane" edit "$project" "$@" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quiltane$' | head -n 1)" || true
  [[ -n "$window" ]] || fail "the sheet did not open"
  timeout 30 xdotool windowfocus --sync "$window" || fail "the sheet did not take the keyboard"
}

# Waits for a dialog of the editor titled as the pattern says and gives it the keyboard.
focus_dialog() {
  local found
  found="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" || true
  [[ -n "$found" ]] || fail "no window '$1' opened"
  timeout 30 xdotool windowfocus --sync "$found" || fail "'$1' did not take the keyboard"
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

# 4. A slide added with the keys. On the Images page Alt+A opens the slide
#    editor "Layout" for a new slide; there Alt+A opens the image file
#    dialog, where the picture's path is typed and Enter takes it; Alt+S
#    opens "Select Page", where End goes to the site's only page and Enter
#    chooses it; Tab leads from "Select..." to "Target:", where _top is
#    typed, and Enter is OK. Back in the sheet, Ctrl+Tab and Tab lead into
#    the style page's first field as in 1., and Enter is the sheet's OK.
site="$work/site.txt"
printf '<site><page name="About" url="./about.html"/></site>\n' >"$site"
mkdir -p "$work/pictures"
picture="$work/pictures/beach.png"
"$build/quiltane" toolbar-bitmap "$picture"
open_sheet --site "$site"
xdotool key alt+a
focus_dialog '^Layout$'
xdotool key alt+a
focus_dialog '^Select one or more images$'
xdotool type --delay 20 "$picture"
xdotool key Return
dialog_closed '^Select one or more images$' "Enter in the file dialog"
focus_dialog '^Layout$'
xdotool key alt+s
focus_dialog '^Select Page$'
xdotool key --delay 40 End Return
dialog_closed '^Select Page$' "Enter in the page picker"
focus_dialog '^Layout$'
xdotool key Tab
xdotool type --delay 40 _top
xdotool key Return
dialog_closed '^Layout$' "Enter in the slide editor"
focus_dialog '^Quiltane$'
xdotool key --delay 40 ctrl+Tab Tab Return
closed_sheet "adding a slide"
"$build/quiltane" export "$project" >"$work/after.json"
added="$(node -e '
  const slides = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).m_Slides;
  const s = slides[slides.length - 1];
  console.log([slides.length, s.m_Layout, s.m_Columns, s.m_Rows, s.m_Spacing, s.m_Url, s.m_Target,
               s.m_Images.join(",")].join(" "));
' "$work/after.json")"
[[ "$added" == "8 0 3 3 0 ./about.html _top $picture" ]] ||
  fail "the added slide was stored as '$added', not '8 0 3 3 0 ./about.html _top $picture'"

style_value() {
  "$build/quiltane" export "$project" | sed -n "s/^ *\"$1\": \(-*[0-9]*\),$/\1/p"
}

# 5. Ctrl+Tab refused: "x" in "Interval (seconds):" keeps the sheet on the
#    style page with a message; Enter closes the message, and the next key
#    typed goes into the field, whose text is selected again.
open_sheet
xdotool key --delay 40 ctrl+Tab Tab ctrl+a
xdotool type --delay 40 x
xdotool key ctrl+Tab
# The message is a second window titled "Quiltane", over the sheet.
message=""
for _ in $(seq 200); do
  message="$(xdotool search --onlyvisible --name '^Quiltane$' | sed -n 2p)"
  [[ -n "$message" ]] && break
  sleep 0.05
done
[[ -n "$message" ]] || fail "the refused Ctrl+Tab showed no message"
timeout 30 xdotool windowfocus --sync "$message" || fail "the message did not take the keyboard"
xdotool key Return
for _ in $(seq 200); do
  [[ -z "$(xdotool search --onlyvisible --name '^Quiltane$' | sed -n 2p)" ]] && break
  sleep 0.05
done
focus_dialog '^Quiltane$'
xdotool type --delay 40 5
xdotool key Return
closed_sheet "correcting the refused field"
[[ "$(interval)" == 5 ]] || fail "after the refused Ctrl+Tab the interval is $(interval), not 5"

# 6. The style page's letters: Alt+A to "Alpha:"; Alt+P twice to the second
#    "Padding:" (the caption text's); each value typed replaces the field's.
open_sheet
xdotool key --delay 40 ctrl+Tab alt+a ctrl+a
xdotool type --delay 40 99
xdotool key --delay 40 alt+p alt+p ctrl+a
xdotool type --delay 40 11
xdotool key Return
closed_sheet "the style page's letters"
[[ "$(style_value m_TitleBackgroundAlpha)" == 99 ]] || fail "Alt+A stored alpha $(style_value m_TitleBackgroundAlpha), not 99"
[[ "$(style_value m_TextPadding)" == 11 ]] || fail "Alt+P Alt+P stored text padding $(style_value m_TextPadding), not 11"
[[ "$(style_value m_Padding)" == 25 ]] || fail "the first padding changed to $(style_value m_Padding)"

# 7. Open -> OK without an edit: a slide with awkward texts, opened in the
#    slide editor (Tab into the slide list, Space selects the first slide,
#    Alt+E) and closed with Enter, the style page visited, Enter in its
#    first field: the project stays byte for byte as it was.
awkward="$work/awkward.qtn"
"$build/quiltane" new "$awkward"
long_title="$(head -c 40000 /dev/zero | tr '\0' 'x')"
"$build/quiltane" add-slide "$awkward" --title "$long_title" \
  --description $'no\u00a0break\nbare LF\rbare CR\u2028separator\ttab \U0001F600 \u05e9\u05dc\u05d5\u05dd' \
  --url "https://example.com/a b" --target _blank >/dev/null
"$build/quiltane" move-slide "$awkward" 8 1
cp "$awkward" "$work/awkward-before.qtn"
"$build/quiltane" edit "$awkward" >"$work/edit.out" 2>"$work/edit.err" &
edit_pid=$!
focus_dialog '^Quiltane$'
xdotool key --delay 40 Tab space alt+e
focus_dialog '^Layout$'
xdotool key Return
dialog_closed '^Layout$' "Enter in the slide editor"
focus_dialog '^Quiltane$'
xdotool key --delay 40 ctrl+Tab Tab Return
closed_sheet "open and OK without an edit"
cmp -s "$awkward" "$work/awkward-before.qtn" || fail "open and OK without an edit changed the project"

# 8. Qt's own options before the driver's: the sheet opens right to left in
#    the Fusion style and Escape closes it.
cp "$project" "$work/before.qtn"
open_sheet -reverse -style fusion
xdotool key Escape
closed_sheet "Escape with Qt's options"
cmp -s "$project" "$work/before.qtn" || fail "Escape changed the project"

echo "ok: Enter stored the change, Escape and Help left the project alone, a slide added with the keys was stored," \
  "a refused Ctrl+Tab kept the focus, the style page's letters led to their fields, open and OK left the project" \
  "byte for byte, Qt's options were taken"
