# Accented letters typed in the real program stay whole everywhere the roster goes: the file's
# bytes (Windows-1252), a print to PDF, the CSV and the calendar files.
source "$E2E_LIB"
e2e_setup
PY=/usr/bin/python3
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
printf '[dutyloom]\nslt_auto_move=0\n' >"$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
ward="$WORK/ward.QD_"
make_worksheet "$ward" 3 1 05-Mar-1996 2 "Ann=D"

start_app "$1" "$ward"
close_about
main=$MAIN

# A new name with an accented letter, typed at the empty slot after the last one.
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
keys "$personnel" ctrl+End
type_entry "$personnel" "Zoë Adams"
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"

# A macro with one, set in the macro dialog and applied to Zoë's first day.
keys "$main" alt+s m
macros=$(wait_window "^MACRO BUTTONS$")
keys "$macros" ctrl+a
xdotool type --delay 30 "Café"
xdotool key --delay 30 Return
wait_no_window "^MACRO BUTTONS$"
keys "$main" ctrl+Home ctrl+Prior Down ctrl+a
# The macro shows in the cell (field size 3: 92 by 13 pixels a day) before the next keys go.
dy=$(client_dy "$main")
wait_region_has "$main" 115 $((89 + dy)) 205 $((99 + dy)) 0,0,0 "the macro is not shown in Zoë's cell"

# A cell typed with one in the middle.
keys "$main" Up Right
type_entry "$main" "XéY"
keys "$main" alt+f s

deadline=$((SECONDS + E2E_TIMEOUT))
until "$PY" - "$ward" <<'PY' 2>"$WORK/why"
import sys
data = open(sys.argv[1], 'rb').read()
assert data[96:99] == b'  2', data[96:99]
assert data[128 + 13:128 + 25] == b'\x07Zo\xeb Adams  ', data[128 + 13:128 + 25]
macros = 128 + 13 * 2 + 162
assert data[macros:macros + 11] == b'Caf\xe9       ', data[macros:macros + 11]
rows = macros + 120
cell = lambda name, day: data[rows + (name * 7 + day) * 11:rows + (name * 7 + day + 1) * 11]
assert cell(0, 1) == b'X\xe9Y        ', cell(0, 1)
assert cell(1, 0) == b'Caf\xe9       ', cell(1, 0)
PY
do
  [ $SECONDS -lt $deadline ] || fail "the saved bytes: $(tail -n 1 "$WORK/why")"
  sleep 0.1
done
keys "$main" alt+f x
wait_exit

# The same worksheet printed, and exported as CSV and calendars, by the command line.
"$1" --print master-matrix --pdf "$WORK/ward.pdf" --csv "$WORK/ward.csv" --ics "$WORK/ics" \
  "$ward" >"$WORK/batch.log" 2>&1 || fail "batch run: $(cat "$WORK/batch.log")"
pdftotext -layout "$WORK/ward.pdf" "$WORK/ward.txt"
for text in "Zoë Adams" "XéY" "Café"; do
  grep -qF "$text" "$WORK/ward.txt" || fail "the print lacks '$text': $(cat "$WORK/ward.txt")"
done
"$PY" - "$WORK/ward.csv" "$WORK/ics" <<'PY' || fail "the exports lost an accented letter"
import csv, glob, io, sys
from icalendar import Calendar
rows = list(csv.reader(io.open(sys.argv[1], encoding='utf-8-sig', newline='')))
people = {row[0]: row[1:] for row in rows[1:]}
assert people['Zoë Adams'][0] == 'Café', people
assert people['Ann'][1] == 'XéY', people
calendars = {}
for path in glob.glob(sys.argv[2] + '/*.ics'):
    cal = Calendar.from_ical(open(path, 'rb').read())
    summaries = sorted(str(e['SUMMARY']) for e in cal.walk('VEVENT'))
    calendars[str(cal['X-WR-CALNAME'])] = summaries
assert calendars['ward.QD_: Zoë Adams'] == ['Café'], calendars
assert calendars['ward.QD_: Ann'] == ['D', 'XéY'], calendars
PY
echo "accents: ok"
