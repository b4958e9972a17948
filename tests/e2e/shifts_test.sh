# Shifts as the real program reads them in batch mode: the calendars of the shapes planners type
# and of the ward's codes, read by the calendar library, and the hours table of a small roster,
# read by Python's csv module, against totals counted by hand.
source "$E2E_LIB"
e2e_setup
app=$1
# The system's own python, which has the calendar parser from the distribution's package.
PY=/usr/bin/python3
batch() { env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@"; }

mkdir -p "$WORK/w" "$XDG_CONFIG_HOME/dutyloom"
cd "$WORK/w"
settings="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
printf '; ward 7\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n\r\n[Shift codes]\r\nD=7A-3P,30\r\nN=23:00-07:00,30\r\nAL=7A-3P,leave\r\nOFF=off\r\nX=25-3\r\n' \
  >"$settings"
settings_before=$(sha256sum "$settings")

# --- The calendar of every shape, a code and an off code. 05-Mar-1996 is a Tuesday.
make_worksheet shapes.QD_ 3 2 05-Mar-1996 2 \
  'Ann=7A-3P,7:00A-3P,3P-11P,11P-7A,9A-5:30P,3:00P-11:00,0700-1500,N,OFF' 'Off=OFF,off'
batch --ics cal shapes.QD_ 2>"$WORK/err" || fail "--ics failed: $(cat "$WORK/err")"
[ "$(cat "$WORK/err")" = "dutyloom: shift code not read, left out: X=25-3" ] ||
  fail "--ics said: $(cat "$WORK/err")"
[ "$(ls cal)" = "Ann.ics" ] || fail "calendars: $(ls cal)"
"$PY" - cal/Ann.ics <<'PY' || fail "the calendar's events are not the shifts"
import datetime as dt, sys
from icalendar import Calendar
D = dt.datetime
want = [(D(1996, 3, 5, 7), D(1996, 3, 5, 15), '7A-3P'),
        (D(1996, 3, 6, 7), D(1996, 3, 6, 15), '7:00A-3P'),
        (D(1996, 3, 7, 15), D(1996, 3, 7, 23), '3P-11P'),
        (D(1996, 3, 8, 23), D(1996, 3, 9, 7), '11P-7A'),
        (D(1996, 3, 9, 9), D(1996, 3, 9, 17, 30), '9A-5:30P'),
        (D(1996, 3, 10, 15), D(1996, 3, 10, 23), '3:00P-11:00'),
        (D(1996, 3, 11, 7), D(1996, 3, 11, 15), '0700-1500'),
        (D(1996, 3, 12, 23), D(1996, 3, 13, 7), 'N 23:00-07:00')]
got = []
for e in Calendar.from_ical(open(sys.argv[1], 'rb').read()).walk('VEVENT'):
    start, end = e.decoded('dtstart'), e.decoded('dtend')
    # Floating local times: the clock time wherever the calendar is read.
    assert isinstance(start, D) and start.tzinfo is None, start
    assert isinstance(end, D) and end.tzinfo is None, end
    got.append((start, end, str(e['summary'])))
assert got == want, got
PY

# --- The hours of three people over two weeks: breaks, nights, leave, weekends (the 9th, 10th,
# 16th and 17th) and two texts that are no shift; a label row and a hidden name are left out.
make_worksheet roster.QD_ 3 2 05-Mar-1996 2 \
  'Ann=D,D,N,OFF,D,,,AL,7A-7P' \
  '~WARD' \
  'Bob=11P-7A,11P-7A,,,,n,,al,al,,,3P-11P,TRAINING' \
  ' HIDDEN=D,D,D' \
  'Cy=,,9A-5:30P,7-3,,,,,,7A-3Q,12P-8P'
worksheet_before=$(sha256sum roster.QD_)
batch --hours ./hours.csv roster.QD_ 2>"$WORK/err" || fail "--hours failed: $(cat "$WORK/err")"
[ "$(cat "$WORK/err")" = "dutyloom: shift code not read, left out: X=25-3" ] ||
  fail "--hours said: $(cat "$WORK/err")"
[ "$(sha256sum roster.QD_)" = "$worksheet_before" ] || fail "the worksheet was written"
[ "$(sha256sum "$settings")" = "$settings_before" ] || fail "the settings were written"
[ "$(ls -A)" = "$(printf 'cal\nhours.csv\nroster.QD_\nshapes.QD_')" ] || fail "files: $(ls -A)"
"$PY" - hours.csv <<'PY' || fail "the hours are not those counted by hand"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))
# Ann: D 7.5 + D 7.5 + N 7.5 + D 7.5 (Saturday) = 30; AL 8 + 7A-7P 12 = 20.
# Bob: 8 + 8 + n 7.5 (Sunday night) = 23.5; al 8 + al 8 + 3P-11P 8 (Saturday) = 24.
# Cy: 8.5 + 8 = 16.5; 12P-8P 8.
want = [['Name', 'Week 05-Mar-1996', 'Week 12-Mar-1996', 'Total', 'Nights', 'Weekends'],
        ['Ann', '30', '20', '50', '1', '1'],
        ['Bob', '23.5', '24', '47.5', '3', '2'],
        ['Cy', '16.5', '8', '24.5', '0', '0'],
        [],
        ['Name', 'Date', 'Not counted'],
        ['Bob', '17-Mar-1996', 'TRAINING'],
        ['Cy', '14-Mar-1996', '7A-3Q']]
assert rows == want, rows
PY

echo "shifts: ok"
