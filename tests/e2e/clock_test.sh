# With the computer's clock outside 1984 to 2072 the real program says so and ends without
# showing its main window; in 2072 it starts as usual.
source "$E2E_LIB"
e2e_setup
for year in 1983 2073; do
  start_app_at "$year-06-15 12:00:00" "$1"
  # The message box has no caption of its own; it is the program's only window.
  deadline=$((SECONDS + E2E_TIMEOUT))
  box=
  while [ -z "$box" ]; do
    [ $SECONDS -lt $deadline ] || fail "$year: no message box within ${E2E_TIMEOUT}s"
    kill -0 "$APP_PID" 2>/dev/null || fail "$year: program ended without a message"
    box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] || sleep 0.1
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

start_app_at "2072-12-31 12:00:00" "$1"
about=$(wait_window "^About DUTYLOOM$")
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
keys "$about" Return
wait_no_window "^About DUTYLOOM$"
keys "$main" alt+f x
wait_exit
echo "clock: ok"
