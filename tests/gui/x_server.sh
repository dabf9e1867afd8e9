# Sourced by the X server tests: checks for Xvfb and xdotool (exit 77, skipped,
# when one is missing), makes the work folder $work (removed on exit with the
# server and the editor started as $edit_pid), defines fail, starts a server of
# our own on the first free display and points Qt and the desktop's folders
# at it and at $work, and defines the waits every test uses. Sets $build to
# the build folder given as its argument; a test that starts another program
# notes it as $source_pid.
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
source_pid=""
cleanup() {
  [[ -n "$edit_pid" ]] && kill "$edit_pid" 2>/dev/null || true
  [[ -n "$source_pid" ]] && kill "$source_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s "$work/edit.err" ]] && sed 's/^/  quiltane: /' "$work/edit.err" >&2
  exit 1
}

# The server names its display once it is ready.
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

# Waits until no window titled as the pattern $1 is shown; $2 says after what.
dialog_closed() {
  for _ in $(seq 400); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "'$1' is still open after $2"
}

# Waits for the sheet ($edit_pid) to close; fails when it stays open or the
# command fails. $1 says after what.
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
