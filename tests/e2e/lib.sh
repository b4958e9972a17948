# Helpers for the end-to-end tests: start the real program under the X server that xvfb-run
# made, find its windows, drive them with xdotool and wait by polling with a time limit.
set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-30}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

e2e_setup() {
  WORK=$(mktemp -d)
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" || true; fi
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
