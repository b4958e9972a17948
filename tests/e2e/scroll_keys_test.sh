# The scroll bars of the start-date calendar and the loading dialog by keyboard alone in the real
# program: Tab reaches each bar, Page Down and Right step its month or day once per press, End
# goes to the last day, and what the dialog then shows or hands back follows.
source "$E2E_LIB"
e2e_setup
# A Wednesday, so that the calendar opens on December 2026.
start_app_at "2026-12-23 12:00:00" "$1"
close_about
main=$MAIN

# The calendar opens on the start date typed, Tuesday 15 December 2026 (row 2, column 2 of its
# grid); Page Down shows June 2027 and Right July 2027, where the same grid place is Tuesday
# 13 July. Enter on the bar presses Select Date.
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
keys "$fmt" alt+d ctrl+a
xdotool type --delay 30 15-Dec-2026
xdotool key --delay 30 Tab Return
cal=$(wait_window "^Start Date Calendar$")
keys "$cal" Tab Tab Tab Page_Down Right Return
wait_no_window "^Start Date Calendar$"
keys "$fmt" alt+t Return
wait_no_window "^FORMATING INFORMATION$"

keys "$main" alt+f a
choose_file "$(wait_window "^Save Work Sheet As$")" "$WORK/rota"
wait_window "^DUTYLOOM > rota.qd_$" >/dev/null
wait_file "$WORK/rota.QD_"
python3 - "$WORK/rota.QD_" <<'PY' || fail "the month chosen by keys is not the saved start"
import sys
h = open(sys.argv[1], 'rb').read()
assert h[6:18] == b'13-Jul-2027\0', h[6:18]
PY

# Loading by day over two weeks: day 1 holds one assignment, day 8 none, day 9 three and day 14
# one. The rows the list shows tell which day it counts.
make_worksheet "$WORK/ward.QD_" 3 2 05-Mar-1996 2 \
  "Ann=D,,,,,,,,E,,,,,N" "Bob=,,,,,,,,L,,,,,N" "Cy=,,,,,,,,X"
keys "$main" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")
keys "$main" alt+l d
dialog=$(wait_window "^Loading by Day$")

# List row k's count box is (144, 63 + 15 k) to (173, 77 + 15 k); a row with an entry shows ink.
row_shows() {
  local top=$((63 + 15 * $1))
  region_has "$dialog" 144 "$top" 172 $((top + 13)) 0,0,0
}
# Waits until the list shows exactly $1 rows, failing with $2.
wait_rows() {
  local want=$1 deadline=$((SECONDS + E2E_TIMEOUT)) k ok
  while true; do
    ok=1
    for ((k = 0; k < want; k++)); do row_shows $k || ok=0; done
    row_shows "$want" && ok=0
    [ $ok = 1 ] && return 0
    [ $SECONDS -lt $deadline ] || fail "$2"
    sleep 0.1
  done
}
wait_rows 1 "day 1 does not show its one assignment"
keys "$dialog" Tab Tab Page_Down
wait_rows 0 "Page Down on the bar did not go to the empty day 8"
keys "$dialog" Right
wait_rows 3 "Right on the bar did not go to day 9 and its three assignments"
keys "$dialog" End
wait_rows 1 "End on the bar did not go to the last day"
keys "$dialog" Escape
wait_no_window "^Loading by Day$"

keys "$main" alt+f x
wait_exit
echo "scroll keys: ok"
