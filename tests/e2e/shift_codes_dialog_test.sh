# The Shift Codes dialog of the real program, driven by the keyboard alone: a code added, one
# changed and one deleted, a time the reader refuses told in the program's words, F1 opening the
# help beside it; the settings file keeps every other line byte for byte.
source "$E2E_LIB"
e2e_setup
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
settings="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
printf '; ward 7\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n\r\n[Shift codes]\r\nD=7A-3P,30\r\n; nights\r\nN=23:00-07:00,30\r\nX=25-3\r\nAL=7A-3P,leave\r\n\r\n[Other]\r\nk=v\r\n' \
  >"$settings"

# Prints the text of the message box the program shows now, which it copies on Ctrl+C, and
# closes the box.
message_text() {
  local dialog=$1 deadline=$((SECONDS + E2E_TIMEOUT)) box=
  while [ -z "$box" ]; do
    [ $SECONDS -lt $deadline ] || fail "no message box within ${E2E_TIMEOUT}s"
    box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null |
      grep -vx -e "$MAIN" -e "$dialog" | head -n 1 || true)
    [ -n "$box" ] || sleep 0.1
  done
  keys "$box" ctrl+c
  local text=
  until text=$(python3 "$(dirname "$E2E_LIB")/clipboard.py" 2>/dev/null) && [ -n "$text" ]; do
    [ $SECONDS -lt $deadline ] || fail "the message box's text never reached the clipboard"
    sleep 0.1
  done
  keys "$box" Return
  wait_unmapped "$box"
  echo "$text"
}

start_app "$1"
close_about
keys "$MAIN" alt+s s
codes=$(wait_window "^SHIFT CODES$")

# The list has the focus on D, the first of D, N and AL. E is added with Tab between its fields,
# N is changed after the arrows have selected it, and AL is deleted.
keys "$codes" alt+c ctrl+a E Tab 3 P minus 1 1 P Tab 3 0 alt+w alt+a
keys "$codes" alt+s Up Up alt+t ctrl+a 1 1 P minus 7 A alt+b ctrl+a 4 5 alt+h
keys "$codes" alt+s Down alt+d

# A time the reader refuses: the message names it in the program's words.
keys "$codes" alt+c ctrl+a Q alt+t ctrl+a 7 A minus 3 Q alt+a
said=$(message_text "$codes")
grep -q "7A-3Q" <<<"$said" || fail "the message does not name the time: $said"
grep -q "does not read as a shift," <<<"$said" || fail "the message is not the program's: $said"
grep -q "two times, such as 7A-3P" <<<"$said" || fail "the message gives no example: $said"

# Enter presses OK from the times field the message left the focus in.
keys "$codes" Return
wait_no_window "^SHIFT CODES$"
want=$(printf '; ward 7\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n\r\n[Shift codes]\r\nD=7A-3P,30\r\n; nights\r\nN=11P-7A,45\r\nX=25-3\r\nE=3P-11P,30\r\n\r\n[Other]\r\nk=v\r\n' | od -c)
[ "$(od -c <"$settings")" = "$want" ] || fail "the settings file: $(od -c <"$settings")"

# F1 opens the help beside the dialog; Escape closes the help, then the dialog without writing.
keys "$MAIN" alt+s s
codes=$(wait_window "^SHIFT CODES$")
keys "$codes" alt+c ctrl+a Z F1
help=$(wait_window "^DUTYLOOM Help$")
keys "$help" Escape
wait_no_window "^DUTYLOOM Help$"
keys "$codes" alt+a Escape
wait_no_window "^SHIFT CODES$"
[ "$(od -c <"$settings")" = "$want" ] || fail "Escape wrote the settings file: $(od -c <"$settings")"

keys "$MAIN" alt+f x
wait_exit
echo "shift codes dialog: ok"
