# The rules dialog of the real program, by keyboard alone: opened from the Setup menu, a rule
# reached by its mnemonic and changed, a number over 168 refused with a message while the
# dialog stays open, F1 showing its help, and OK writing the changed rules with every other
# line of the settings file kept byte for byte.
source "$E2E_LIB"
e2e_setup
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
ini="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
printf '; ward 7\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n\r\n[Roster check]\r\nMinRestHours=12\r\n\r\n[Shift codes]\r\nN=11P-7A\r\n' >"$ini"
start_app "$1"
close_about
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

keys "$main" alt+s r
rules=$(wait_window "^CHECK RULES$")
# The first field holds the file's 12; Alt+H reaches the hours in 7 days.
keys "$rules" End BackSpace BackSpace 1 0
keys "$rules" alt+h End BackSpace BackSpace 2 0 0 Return
# The message box takes the program's name as its caption.
box=$(wait_window "^DUTYLOOM$")
keys "$box" Return
wait_no_window "^DUTYLOOM$"
xdotool search --onlyvisible --name "^CHECK RULES$" >/dev/null || fail "the refusal closed the dialog"
grep -q '200' "$ini" && fail "a refused number was written: $(cat "$ini")"

# F1 shows the help beside the dialog; Escape closes it and the dialog stays.
keys "$rules" F1
help=$(wait_window "^DUTYLOOM Help$")
keys "$help" Escape
wait_no_window "^DUTYLOOM Help$"
xdotool search --onlyvisible --name "^CHECK RULES$" >/dev/null || fail "the help closed the dialog"

# The focus came back to the refused field: 60 there, Tab to the weekly rest, 0 there, Enter.
keys "$rules" End BackSpace BackSpace BackSpace 6 0 Tab End BackSpace BackSpace 0 Return
wait_no_window "^CHECK RULES$"
want=$(printf '; ward 7\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n\r\n[Roster check]\r\nMinRestHours=10\r\nMaxHoursPer7Days=60\r\nMinWeeklyRestHours=0\r\n\r\n[Shift codes]\r\nN=11P-7A\r\n')
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(cat "$ini")" = "$want" ]; do
  [ $SECONDS -lt $deadline ] || fail "settings file: $(cat -A "$ini")"
  sleep 0.1
done

# Escape cancels: nothing is written.
before=$(sha256sum "$ini")
keys "$main" alt+s r
rules=$(wait_window "^CHECK RULES$")
keys "$rules" End BackSpace BackSpace 5 Escape
wait_no_window "^CHECK RULES$"
[ "$(sha256sum "$ini")" = "$before" ] || fail "Escape wrote the settings: $(cat "$ini")"

keys "$main" alt+f x
wait_exit
echo "check rules: ok"
