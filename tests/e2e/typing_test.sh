# Typing in the real program: with the selector moving right after each entry, "k" opens the
# in-place editor over the cell, "ate" and Enter store the entry, the screen shows it and the
# selector on the next day, and the saved file holds the four letters and seven spaces.
source "$E2E_LIB"
e2e_setup
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
printf '[dutyloom]\nslt_auto_move=3\n' >"$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
make_worksheet "$WORK/ward.QD_" 3 1 05-Mar-1996 2 "Ann" "Bob"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")
dy=$(client_dy "$main")

# Cell (name, day) in field size 3: 92 by 13 pixels, one day per 100-pixel column.
cell() { echo $((114 + 100 * $2)) $((73 + 15 * $1 + dy)) $((206 + 100 * $2)) $((86 + 15 * $1 + dy)); }
wait_region_has "$main" $(cell 0 0) 0,255,255 "the selector is not on the first cell"

keys "$main" k
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(xdotool getwindowfocus 2>/dev/null)" != "$main" ]; do
  [ $SECONDS -lt $deadline ] || fail "no editor opened on the first key"
  sleep 0.05
done
xdotool type --delay 30 ate
xdotool key --delay 30 Return

wait_region_has "$main" $(cell 0 1) 0,255,255 "the selector did not move on to day 2"
region_has "$main" $(cell 0 0) 0,255,255 && fail "the first cell is still highlighted"
region_has "$main" $(cell 0 0) 0,0,0 || fail "the first cell shows no text"
region_has "$main" $(cell 1 0) 0,0,0 && fail "Bob's first cell shows text"

keys "$main" alt+f s
deadline=$((SECONDS + E2E_TIMEOUT))
until python3 - "$WORK/ward.QD_" <<'PY' 2>/dev/null
import sys
data = open(sys.argv[1], 'rb').read()
rows = 128 + 2 * 13 + 162 + 120
assert data[rows:rows + 11].upper() == b'KATE       ', data[rows:rows + 11]
assert data[rows + 11:rows + 22] == b' ' * 11
PY
do
  [ $SECONDS -lt $deadline ] || fail "the saved file does not hold the entry"
  sleep 0.1
done

keys "$main" alt+f x
wait_exit
echo "typing: ok"
