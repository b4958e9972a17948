# The main window as a screen reader reads it over the accessibility bus: the grid as a table
# of the people by the days with their headers and texts, the selector as the focused cell, and
# the status boxes beside it.
source "$E2E_LIB"
e2e_setup
start_accessibility_bus
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
printf '[dutyloom]\nslt_auto_move=0\n' >"$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
ward="$WORK/ward.QD_"
make_worksheet --macro=A:DAY "$ward" 2 2 05-Jan-2027 2 \
  "ADAMS=7A-3P,N" "BAKER=,D" "~NIGHTS" "CLARK=,,OFF"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$ward"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

# Four rows (the label row among them) by fourteen days, read through the table's own headers.
accessible expect table 4 14 rowheader 0 ADAMS rowheader 2 NIGHTS columnheader 0 "Tue 05 Jan" \
  columnheader 13 "Mon 18 Jan" cell 0 0 7A-3P cell 0 1 N cell 2 0 "" cell 3 2 OFF \
  element "Name No. 1" element "^A DAY" || fail "the table as loaded"

# A listener hears the focus move with the selector.
# Started without a shell between, so that its id is the listener's own.
/usr/bin/python3 "$(dirname "$E2E_LIB")/accessibility.py" watch >"$WORK/focus.log" 2>&1 &
WATCH_PID=$!
trap 'kill $WATCH_PID 2>/dev/null || true; stop_accessibility_bus; e2e_cleanup' EXIT
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q '^watching' "$WORK/focus.log"; do
  [ $SECONDS -lt $deadline ] || fail "the focus listener did not start: $(cat "$WORK/focus.log")"
  sleep 0.1
done
keys "$main" Down
accessible expect focused 1 0 element "Name No. 2" || fail "the focus after Down"
# BAKER's first cell is child 14 of the table: row 1 after the 14 cells of row 0.
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q '^focus table cell 14 ' "$WORK/focus.log"; do
  [ $SECONDS -lt $deadline ] || fail "no focus event for BAKER's first cell: $(cat "$WORK/focus.log")"
  sleep 0.1
done

# A stored cell reads its new text; the buffer box shows it too.
type_entry "$main" LATE
accessible expect cell 1 0 LATE element "Buffer: LATE" || fail "the typed cell"

# The personnel list reads the names in their order.
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
accessible expect list PERSONNEL ADAMS,BAKER,NIGHTS,CLARK || fail "the personnel list"
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"

# The format dialog's controls are named by their labels, and its calendar is a month of days.
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
accessible expect control "FORMATING INFORMATION" text Weeks \
  control "FORMATING INFORMATION" text "Starting Date" \
  control "FORMATING INFORMATION" "push button" Calendar || fail "the format dialog's names"
# The Calendar button, at dialog units (226, 22) of the face.
xdotool mousemove --window "$fmt" --sync $((226 * 3 / 2)) $((22 * 13 / 8)) click 1
cal=$(wait_window "^Start Date Calendar$")
accessible expect month "Start Date Calendar" || fail "the calendar's days"
keys "$cal" Escape
wait_no_window "^Start Date Calendar$"
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"

# The loading counts of the first day: a table of the texts and how often each occurs.
keys "$main" alt+l d
loading=$(wait_window "^Loading by Day$")
accessible expect cells "Loading by Day" 7A-3P,1,LATE,1 || fail "the loading counts"
keys "$loading" Escape
wait_no_window "^Loading by Day$"
