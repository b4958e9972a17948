# The configuration dialog of the real program writes its choices into the settings file.
source "$E2E_LIB"
e2e_setup
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
printf '[dutyloom]\nno_macro_rows=abc\nslt_auto_move=1\n' >"$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

keys "$main" alt+s d
cfg=$(wait_window "^DUTYLOOM CONFIGURATION$")
# Tab order: the radio group of the auto move (on "Horizontal", from the stored 1), then the
# macro rows group, then the buttons. Arrow keys move within a group.
keys "$cfg" Down
keys "$cfg" Tab Down
keys "$cfg" Return
wait_no_window "^DUTYLOOM CONFIGURATION$"

ini="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -qx 'slt_auto_move=12' "$ini" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "settings not written: $(cat "$ini")"
  sleep 0.1
done
grep -qx 'no_macro_rows=2' "$ini" || fail "macro rows not written: $(cat "$ini")"
grep -qix '\[dutyloom\]' "$ini" || fail "section lost: $(cat "$ini")"

keys "$main" alt+f x
wait_exit
echo "configuration: ok"
