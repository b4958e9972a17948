# With the computer's clock outside 1984 to 2072 the real program says so and ends without
# showing its main window; in 2072 it starts as usual.
source "$E2E_LIB"
e2e_setup
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$FAKETIME_LIB" ] || fail "libfaketime is not installed"
# The sanitizer runtime must not insist on coming first when libfaketime is preloaded.
export ASAN_OPTIONS="${ASAN_OPTIONS}:verify_asan_link_order=0"

# Starts the program with its clock set to the given moment; the clock then runs on from there.
start_at() {
  start_app env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 "$2"
}

for year in 1983 2073; do
  start_at "$year-06-15 12:00:00" "$1"
  deadline=$((SECONDS + E2E_TIMEOUT))
  box=
  while [ -z "$box" ]; do
    [ $SECONDS -lt $deadline ] || fail "$year: no message box within ${E2E_TIMEOUT}s"
    kill -0 "$APP_PID" 2>/dev/null || fail "$year: program ended without a message"
    box=$(xdotool search --onlyvisible --pid "$APP_PID" --name "^DUTYLOOM$" 2>/dev/null | head -n 1 || true)
    sleep 0.1
  done
  # Neither the main window nor the About box comes up while the message waits.
  watch_until=$((SECONDS + 2))
  while [ $SECONDS -lt $watch_until ]; do
    for other in "^DUTYLOOM > " "^About DUTYLOOM$"; do
      if xdotool search --onlyvisible --name "$other" >/dev/null 2>&1; then
        fail "$year: a window '$other' was shown"
      fi
    done
    sleep 0.2
  done
  keys "$box" Return
  wait_exit
  echo "clock $year: refused"
done

start_at "2072-12-31 12:00:00" "$1"
about=$(wait_window "^About DUTYLOOM$")
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
keys "$about" Return
wait_no_window "^About DUTYLOOM$"
keys "$main" alt+f x
wait_exit
echo "clock: ok"
