# Helpers for the end-to-end tests: start an X server of the test's own and the real program
# under it, find its windows, drive them with xdotool and wait by polling with a time limit.
set -euo pipefail

# Every wait polls, so the limit only ends a wait for what never comes; it is generous enough for
# a machine whose every CPU is busy.
E2E_TIMEOUT=${E2E_TIMEOUT:-90}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

e2e_setup() {
  WORK=$(mktemp -d)
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    XDG_CACHE_HOME="$WORK/cache" XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  # Qt insists that the runtime directory is the user's alone.
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # No session bus unless a test starts its own: without an address the program's bus library
  # would launch one for the display that outlives the test.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"
  trap e2e_cleanup EXIT
  start_x
}

# Starts Xvfb on a display number it picks itself, so that tests running side by side never
# share or race for one, and points DISPLAY at it once it accepts clients. Without -noreset the
# server resets whenever its last client leaves, and a program started meanwhile (the next run
# of a test that starts the program more than once) cannot connect.
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null; do
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    [ $SECONDS -lt $deadline ] || fail "Xvfb did not start within ${E2E_TIMEOUT}s"
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$WORK/display")"
  unset XAUTHORITY
  map_accented_keys
}

# Gives the accented letters the tests type keys of their own from the start, on keycodes the
# server leaves empty. Without them xdotool maps a spare key for each such letter while it types
# and takes it back after, and a program that reads the keyboard map in between receives no
# letter: under load a typed "é" was lost.
map_accented_keys() {
  local spare pairs=("eacute Eacute" "ediaeresis Ediaeresis" "egrave Egrave" "agrave Agrave"
    "adiaeresis Adiaeresis" "odiaeresis Odiaeresis" "udiaeresis Udiaeresis" "ccedilla Ccedilla"
    "oslash Ooblique" "ssharp" "EuroSign") args=() k=0
  mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 { print $2 }')
  [ ${#spare[@]} -ge ${#pairs[@]} ] || fail "only ${#spare[@]} empty keycodes for the accented keys"
  for pair in "${pairs[@]}"; do
    args+=(-e "keycode ${spare[$k]} = $pair")
    k=$((k + 1))
  done
  xmodmap "${args[@]}" || fail "xmodmap could not map the accented keys"
}

e2e_cleanup() {
  if [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}

fail() {
  echo "FAIL: $*" >&2
  [ -n "${WORK:-}" ] && [ -f "$WORK/app.log" ] && sed 's/^/  app: /' "$WORK/app.log" >&2
  exit 1
}

# Starts the program in the background; its output goes to $WORK/app.log.
start_app() {
  "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# Prints the id of the first window whose name matches, waiting for it to appear.
wait_window() {
  local name=$1 deadline=$((SECONDS + E2E_TIMEOUT)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$APP_PID" 2>/dev/null || fail "program ended while waiting for '$name'"
    sleep 0.1
  done
  fail "no window '$name' within ${E2E_TIMEOUT}s"
}

# Waits until no visible window matches the name.
wait_no_window() {
  local name=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$name' still there after ${E2E_TIMEOUT}s"
}

# Waits for the program to end and checks its exit code.
wait_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "program still running after ${E2E_TIMEOUT}s"
    sleep 0.1
  done
  local code=0
  wait "$APP_PID" || code=$?
  APP_PID=
  [ "$code" = 0 ] || fail "program exited with $code"
}

# Sends keys to a window after giving it the focus (there is no window manager).
keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id"
  xdotool key --delay 30 "$@"
}

# Waits until a file exists and is not empty.
wait_file() {
  local path=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while [ ! -s "$path" ]; do
    [ $SECONDS -lt $deadline ] || fail "no file $path within ${E2E_TIMEOUT}s"
    sleep 0.1
  done
}

# The colour of one pixel of a window as "r,g,b".
pixel() {
  local id=$1 x=$2 y=$3
  import -window "$id" -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The caption a window manager shows for a window (its _NET_WM_NAME).
caption() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Prints how far below the main window's top its client area starts, found from the grid
# frame's top line (dark blue at client y 69 in the column x 50), waiting until the grid shows.
client_dy() {
  local id=$1 deadline=$((SECONDS + E2E_TIMEOUT)) top
  while [ $SECONDS -lt $deadline ]; do
    top=$(import -window "$id" -crop "1x200+50+0" -depth 8 txt:- 2>/dev/null |
      awk -F'[,:()]' 'NR > 1 && $4 == 0 && $5 == 0 && $6 == 128 { print $2; exit }')
    if [ -n "$top" ]; then echo $((top - 69)); return 0; fi
    sleep 0.1
  done
  fail "no grid frame on the screen within ${E2E_TIMEOUT}s"
}

# Succeeds when some pixel of window $1 in the rectangle from ($2, $3) to ($4, $5), right and
# bottom edges excluded, has the colour $6 ("r,g,b").
region_has() {
  local id=$1 x=$2 y=$3 w=$(($4 - $2)) h=$(($5 - $3)) want=$6 shot
  # Captured first: grep -q ending early would otherwise fail the pipe under pipefail.
  shot=$(import -window "$id" -crop "${w}x${h}+${x}+${y}" -depth 8 txt:- 2>/dev/null || true)
  grep -q ": (${want})" <<<"$shot"
}

# Waits until region_has holds, failing with the message $7 after the time limit.
wait_region_has() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until region_has "$1" "$2" "$3" "$4" "$5" "$6"; do
    [ $SECONDS -lt $deadline ] || fail "$7"
    sleep 0.1
  done
}

# Writes a worksheet file with tests/e2e/worksheet.py (see its usage).
make_worksheet() {
  python3 "$(dirname "$E2E_LIB")/worksheet.py" "$@" || fail "could not write the worksheet $1"
}

# Types a path into a file dialog's name field and accepts it.
choose_file() {
  local dialog=$1 path=$2
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 30 ctrl+a
  xdotool type --delay 10 "$path"
  xdotool key --delay 30 Return
}

# Starts the program with its clock set to the moment $1 ("YYYY-MM-DD hh:mm:ss"); the clock
# runs on from there. The sanitizer runtime must then not insist on coming first.
start_app_at() {
  local moment=$1 lib
  shift
  lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
  [ -n "$lib" ] || fail "libfaketime is not installed"
  start_app env ASAN_OPTIONS="${ASAN_OPTIONS}:verify_asan_link_order=0" LD_PRELOAD="$lib" \
    FAKETIME="@$moment" FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}

# Waits for the program's About box, closes it and sets MAIN to the main window's id.
close_about() {
  local about
  about=$(wait_window "^About DUTYLOOM$")
  MAIN=$(wait_window "^DUTYLOOM > ")
  keys "$about" Escape
  wait_no_window "^About DUTYLOOM$"
}

# Waits until the keyboard focus has left window $1 for another (an in-place editor) and prints
# that window.
wait_focus_away() {
  local id=$1 deadline=$((SECONDS + E2E_TIMEOUT)) now
  while [ $SECONDS -lt $deadline ]; do
    now=$(xdotool getwindowfocus 2>/dev/null || true)
    if [ -n "$now" ] && [ "$now" != "$id" ]; then echo "$now"; return 0; fi
    sleep 0.05
  done
  fail "no editor took the focus from $id"
}

# Waits until window $1 is no longer shown.
wait_unmapped() {
  local id=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; do
    [ $SECONDS -lt $deadline ] || fail "window $id still shown"
    sleep 0.05
  done
}

# Types text into window $1: its first key opens the in-place editor, the rest goes into the
# editor, and Enter stores the text and closes it.
type_entry() {
  local window=$1 text=$2 editor
  keys "$window" "${text:0:1}"
  editor=$(wait_focus_away "$window")
  if [ ${#text} -gt 1 ]; then xdotool type --delay 30 "${text:1}"; fi
  xdotool key Return
  wait_unmapped "$editor"
}

# Starts a session bus of the test's own, on which the program's accessibility bus and registry
# start when first asked for, and makes the program tell it what it shows. Everything the bus
# started ends with the test.
start_accessibility_bus() {
  eval "$(dbus-launch --sh-syntax)" || fail "dbus-launch did not start a session bus"
  export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  trap 'stop_accessibility_bus; e2e_cleanup' EXIT
}

# Ends the session bus and every process under it, deepest first.
stop_accessibility_bus() {
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] || return 0
  local pids=() queue=("$DBUS_SESSION_BUS_PID") pid child
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    pids=("$pid" "${pids[@]}")
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null || true); do queue+=("$child"); done
  done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  DBUS_SESSION_BUS_PID=
}

# Runs tests/e2e/accessibility.py (see its usage) with the interpreter that has pyatspi.
accessible() {
  /usr/bin/python3 "$(dirname "$E2E_LIB")/accessibility.py" "$@"
}
