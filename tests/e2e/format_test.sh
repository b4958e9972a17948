# Setup, Format in the real program: 2 weeks, 11 characters, a start date picked in the
# calendar and a title. The grid shows the wide cells and the saved file holds the choices.
source "$E2E_LIB"
e2e_setup
# A Wednesday, so that the calendar opens on December 2026, whose 1st is a Tuesday.
start_app_at "2026-12-23 12:00:00" "$1"
close_about
main=$MAIN

# Clicks at a point of a dialog given in dialog units (6 by 13 base units: 1.5 by 1.625).
click_du() {
  local id=$1 x=$(($2 * 3 / 2)) y=$(($3 * 13 / 8))
  xdotool mousemove --window "$id" --sync "$x" "$y" click 1
}

keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
click_du "$fmt" 20 57                 # the "11 chars" button
click_du "$fmt" 103 22                # the weeks
xdotool key --delay 30 ctrl+a
xdotool type --delay 30 2
click_du "$fmt" 226 22                # Calendar
cal=$(wait_window "^Start Date Calendar$")
# Its month grid starts on Sundays at face pixel (20, 49), cells 38 by 17: row 1, column 2 is
# Tuesday 8 December.
xdotool mousemove --window "$cal" --sync 115 74 click --repeat 2 --delay 80 1
wait_no_window "^Start Date Calendar$"
click_du "$fmt" 150 78                # the title
xdotool type --delay 30 ROTA
click_du "$fmt" 65 151                # OK
wait_no_window "^FORMATING INFORMATION$"

# Field size 3: the selector covers the first cell's 92 pixels.
dy=$(client_dy "$main")
wait_region_has "$main" 195 $((76 + dy)) 205 $((84 + dy)) 0,255,255 "the grid shows no 11-character cells"

keys "$main" alt+f a
choose_file "$(wait_window "^Save Work Sheet As$")" "$WORK/rota"
wait_window "^DUTYLOOM > rota.qd_$" >/dev/null
wait_file "$WORK/rota.QD_"
python3 - "$WORK/rota.QD_" <<'PY' || fail "the saved file does not hold the format"
import sys
h = open(sys.argv[1], 'rb').read()
assert len(h) == 128 + 162 + 120, len(h)
assert h[6:18] == b'08-Dec-2026\0', h[6:18]
assert h[18:19] == b'2', h[18:19]
assert h[31:32] == b'3', h[31:32]
assert h[32:93] == b' ' * 28 + b'ROTA' + b' ' * 28 + b'\0', h[32:93]
assert h[93:96] == b' 2\0', h[93:96]
PY

keys "$main" alt+f x
wait_exit
echo "format: ok"
