#!/usr/bin/env bash
# `quiltane edit` on a real X server (Xvfb) while another command changes
# the project: a field changed and Enter for OK bring up the question that
# the project changed; Escape there closes the sheet, keeps the other
# command's slide in the project and the edits in PROJECT.recovered, and
# the command says so with status 1. A second run answers Overwrite (Alt+O):
# the edits are stored into the changed project.
# Usage: edit_conflict_under_x.sh BUILD_DIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" "$1"

project="$work/p.qtn"

value() {
  "$build/quiltane" export "$1" | sed -n "s/^ *\"$2\": \\(-*[0-9]*\\),\$/\\1/p"
}
slide_count() {
  "$build/quiltane" slides "$1" | grep -c '^[0-9]'
}

# Opens the sheet, types 7 into "Interval (seconds):", lets another command
# add a slide, presses Enter for OK and answers the question with keys.
edit_while_changed() {
  "$build/quiltane" new --force "$project"
  "$build/quiltane" edit "$project" >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  local window
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quiltane$' | head -n 1)" || true
  [[ -n "$window" ]] || fail "the sheet did not open"
  timeout 30 xdotool windowfocus --sync "$window" || fail "the sheet did not take the keyboard"
  xdotool key --delay 40 ctrl+Tab Tab ctrl+a
  xdotool type --delay 40 7
  "$build/quiltane" add-slide "$project" --title meanwhile >/dev/null
  xdotool key Return
  # The question is a second window of the same title, over the sheet.
  local question=""
  for _ in $(seq 400); do
    question="$(xdotool search --onlyvisible --name '^Quiltane$' | grep -vx "$window" | head -n 1)" || true
    [[ -n "$question" ]] && break
    sleep 0.05
  done
  [[ -n "$question" ]] || fail "no question after OK on a changed project"
  timeout 30 xdotool windowfocus --sync "$question" || fail "the question did not take the keyboard"
  xdotool key --delay 40 "$@"
  for _ in $(seq 600); do
    kill -0 "$edit_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$edit_pid" 2>/dev/null && fail "the sheet is still open after answering $*"
  status=0
  wait "$edit_pid" || status=$?
  edit_pid=""
}

# 1. Escape: not stored, kept in the recovery file.
edit_while_changed Escape
[[ "$status" == 1 ]] || fail "Escape at the question ended with status $status, not 1"
grep -q "they are kept in $project.recovered\$" "$work/edit.err" || fail "the recovery file was not named"
[[ "$(value "$project" m_Interval)" == 3 ]] || fail "the project holds interval $(value "$project" m_Interval)"
[[ "$(slide_count "$project")" == 8 ]] || fail "the other command's slide is gone"
[[ "$(value "$project.recovered" m_Interval)" == 7 ]] || fail "the recovery file lacks the edit"

# 2. Alt+O (Overwrite): the edits go into the changed project.
rm -f "$project.recovered"
edit_while_changed alt+o
[[ "$status" == 0 ]] || fail "Overwrite at the question ended with status $status"
[[ "$(value "$project" m_Interval)" == 7 ]] || fail "Overwrite stored interval $(value "$project" m_Interval), not 7"
[[ ! -e "$project.recovered" ]] || fail "Overwrite left a recovery file"

echo "ok: OK on a changed project asked first; Escape kept the edits aside, Overwrite stored them"
