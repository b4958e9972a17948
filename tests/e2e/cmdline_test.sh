# The command line of the real program: batch mode as real processes without a display (the
# table, the calendars, every refusal with its exit code and its one line), and a worksheet
# named on the command line opening in the window under the X server.
source "$E2E_LIB"
e2e_setup
app=$1
# The system's own python, which has the calendar parser from the distribution's package.
PY=/usr/bin/python3
batch() { env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@"; }

# Worksheet files in the worksheet's own character set, Windows-1252.
# usage: write PATH FIELD_SIZE NAME=CELL|CELL|... ("~" before a name makes a label row)
write() {
  "$PY" - "$@" <<'PY'
import sys
path, field = sys.argv[1:3]
def pad(b, n, f=b' '): return b[:n] + f * (n - len(b[:n]))
h = bytearray(b' ' * 128)
h[0:5] = b'5.07\0'; h[6:17] = b'05-Mar-1996'; h[17] = 0; h[18:19] = b'2'
h[19:30] = b'05-Mar-1996'; h[30] = 0; h[31:32] = field.encode(); h[32:92] = pad(b'', 60)
h[92] = 0; h[93:96] = b' 1\0'; h[96:100] = b'%3d\0' % len(sys.argv[3:])
names, rows = b'', b''
for entry in sys.argv[3:]:
    name, _, cells = entry.partition('=')
    label = name.startswith('~')
    names += (b'L' if label else b'\x07') + pad(name.lstrip('~').encode('cp1252'), 11) + b' '
    given = [c.encode('cp1252') for c in cells.split('|')] if cells else []
    rows += b''.join(b'~' * 11 if label else pad(c, 11) for c in given + [b''] * (7 - len(given)))
body = bytes(h) + names + pad(b'', 80) + b'\0' + pad(b'', 80) + b'\0' + (pad(b'', 11) + b'\0') * 10
open(path, 'wb').write(body + rows)
PY
}

mkdir -p "$WORK/w"
cd "$WORK/w"
write roster.QD_ 3 $'Ann=a,b|say "hi"|caf\u00e9|=SUM(A1)|-|-3|-A1' '~Ward' $'Bob=@x|-1+2|\tlead'
write shifts.QD_ 3 $'Ann Lee=7:00A-3:00P|22:00-06:00|22:00-00:00|8:00A|OFF|a;b,c\\' 'Cy' 'Dee=N'
before=$(sha256sum roster.QD_ shifts.QD_)

# --- The table, read back by Python's csv module.
batch --csv ./roster.csv roster.QD_ 2>"$WORK/err" && code=0 || code=$?
[ "$code" = 0 ] || fail "--csv exited with $code: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "--csv said: $(cat "$WORK/err")"
"$PY" - roster.csv <<'PY' || fail "the table is not what the worksheet holds"
import csv, sys
raw = open(sys.argv[1], 'rb').read()
assert raw.count(b'\r\n') == 4 and raw.count(b'\n') == 4, raw
assert raw.startswith(b'\xef\xbb\xbfName,'), raw[:8]
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig')))
dates = ['1996-03-%02d' % d for d in range(5, 12)]
want = [['Name'] + dates,
        ['Ann', 'a,b', 'say "hi"', 'caf\u00e9', "'=SUM(A1)", "'-", '-3', "'-A1"],
        ['Ward'] + [''] * 7,
        ['Bob', "'@x", "'-1+2", "'\ufffdlead"] + [''] * 4]
assert rows == want, rows
PY

# --- The table as a spreadsheet opens it without an import dialog: Gnumeric's ssconvert reads
# the byte order mark as UTF-8, the header's dates as dates, and the guarded formulas as texts.
write zoe.QD_ 3 $'Zo\u00eb==SUM(A1)|-A1|N'
batch --csv ./zoe.csv zoe.QD_ || fail "--csv of zoe.QD_ failed"
ssconvert zoe.csv zoe.gnumeric >/dev/null 2>&1 || fail "ssconvert did not read the table"
"$PY" - zoe.gnumeric <<'PY' || fail "the spreadsheet reads the table wrong"
import datetime as dt, gzip, re, sys
xml = gzip.open(sys.argv[1]).read().decode('utf-8')
cells = {(int(r), int(c)): (int(t), f, v) for r, c, t, f, v in re.findall(
    r'<gnm:Cell Row="(\d+)" Col="(\d+)" ValueType="(\d+)"(?: ValueFormat="([^"]*)")?>([^<]*)<', xml)}
STRING, NUMBER = 60, 40
assert cells[(0, 0)] == (STRING, '', 'Name'), cells[(0, 0)]
for day in range(7):
    serial = (dt.date(1996, 3, 5 + day) - dt.date(1899, 12, 30)).days
    kind, form, value = cells[(0, 1 + day)]
    assert kind == NUMBER and int(value) == serial and 'yy' in form and 'd' in form, cells[(0, 1 + day)]
assert cells[(1, 0)] == (STRING, '', 'Zo\u00eb'), cells[(1, 0)]
assert cells[(1, 1)] == (STRING, '', '=SUM(A1)'), cells[(1, 1)]
assert cells[(1, 2)] == (STRING, '', '-A1'), cells[(1, 2)]
assert cells[(1, 3)] == (STRING, '', 'N'), cells[(1, 3)]
PY

# --- The calendars, parsed by the calendar library and checked line by line where it is lenient.
lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$lib" ] || fail "libfaketime is not installed"
env -u DISPLAY -u WAYLAND_DISPLAY TZ=UTC ASAN_OPTIONS="${ASAN_OPTIONS}:verify_asan_link_order=0" \
  LD_PRELOAD="$lib" FAKETIME="@2026-12-24 09:05:03" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$app" --ics cal shifts.QD_ 2>"$WORK/err" || fail "--ics failed: $(cat "$WORK/err")"
batch --ics cal2 -- shifts.QD_ || fail "the second export failed"
[ "$(ls cal)" = "$(printf 'Ann_Lee.ics\nDee.ics')" ] || fail "calendars: $(ls cal)"
"$PY" - cal/Ann_Lee.ics cal2/Ann_Lee.ics <<'PY' || fail "the calendar is not what the worksheet holds"
import datetime as dt, sys
from icalendar import Calendar
raw = open(sys.argv[1], 'rb').read()
assert raw.endswith(b'\r\n') and b'\n' not in raw.replace(b'\r\n', b''), 'not CRLF throughout'
lines = raw.decode('utf-8').split('\r\n')[:-1]
assert all(len(l.encode()) <= 75 for l in lines), 'a line longer than 75 octets'
assert lines[:3] == ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//dutyloom//dutyloom 5.07//EN'], lines[:3]
events = [l for l in lines if l == 'BEGIN:VEVENT']
uids = [l for l in lines if l.startswith('UID:')]
stamps = [l for l in lines if l.startswith('DTSTAMP:')]
assert len(events) == 6 and len(uids) == 6 and len(set(uids)) == 6, uids
assert all(s.startswith('DTSTAMP:20261224T0905') and s.endswith('Z') for s in stamps), stamps
other = open(sys.argv[2], 'rb').read().decode('utf-8').split('\r\n')
assert uids == [l for l in other if l.startswith('UID:')], 'a second export gave other UIDs'
D = dt.datetime
want = [(D(1996, 3, 5, 7), D(1996, 3, 5, 15), '7:00A-3:00P'),
        (D(1996, 3, 6, 22), D(1996, 3, 7, 6), '22:00-06:00'),
        (D(1996, 3, 7, 22), D(1996, 3, 8, 0), '22:00-00:00'),
        (D(1996, 3, 8, 8), None, '8:00A'),
        (dt.date(1996, 3, 9), dt.date(1996, 3, 10), 'OFF'),
        (dt.date(1996, 3, 10), dt.date(1996, 3, 11), 'a;b,c\\')]
got = []
for e in Calendar.from_ical(raw).walk('VEVENT'):
    end = e.decoded('dtend') if 'DTEND' in e else None
    got.append((e.decoded('dtstart'), end, str(e['summary'])))
assert got == want, got
PY

# --- The ward's calendar: everybody's events in one file, and file names in plain letters.
write ward.QD_ 3 $'\u00c9lodie Br\u00fbl=7A-3P|N' $'Stra\u00dfe=D' '~Ward' $'\u00c6sa=|E'
batch --ics wardcal --ics-ward ward.ics ward.QD_ 2>"$WORK/err" || fail "--ics-ward failed: $(cat "$WORK/err")"
[ "$(ls wardcal)" = "$(printf 'Elodie_Brul.ics\nStrasse.ics\nAEsa.ics' | sort)" ] ||
  fail "calendar names: $(ls wardcal)"
"$PY" - ward.ics wardcal <<'PY' || fail "the ward's calendar is not everybody's events"
import os, sys
from icalendar import Calendar
ward = Calendar.from_ical(open(sys.argv[1], 'rb').read())
assert str(ward['x-wr-calname']) == 'ward.QD_', ward['x-wr-calname']
got = sorted((str(e['summary']), e.decoded('dtstart').isoformat()) for e in ward.walk('VEVENT'))
want = sorted([('\u00c9lodie Br\u00fbl: 7A-3P', '1996-03-05T07:00:00'),
               ('\u00c9lodie Br\u00fbl: N', '1996-03-06'), ('Stra\u00dfe: D', '1996-03-05'),
               ('\u00c6sa: E', '1996-03-06')])
assert got == want, got
uids = [str(e['uid']) for e in ward.walk('VEVENT')]
own = []
for name in os.listdir(sys.argv[2]):
    cal = Calendar.from_ical(open(os.path.join(sys.argv[2], name), 'rb').read())
    own += [str(e['uid']) for e in cal.walk('VEVENT')]
    person = str(cal['x-wr-calname']).split(': ', 1)[1]
    assert all(str(e['description']) == 'ward.QD_: ' + person for e in cal.walk('VEVENT'))
assert len(set(uids)) == len(uids) == 4, uids
assert not set(uids) & set(own), 'the ward shares UIDs with the people\'s calendars'
PY

# --- Refusals and failures: exit code, one whole line, nothing left behind.
ln -s roster.QD_ link.QD_
ln roster.QD_ hard.QD_
mkdir -p trap && cp shifts.QD_ trap/Dee.ics
mkdir dir.QD_
printf 'JUNK!%0200d' 0 >broken.QD_
write idle.QD_ 3 '~Ward' 'Idle' ' Hidden=D'
write empty.QD_ 3
while IFS='|' read -r want message args; do
  listing=$(ls -aR)
  sums=$(sha256sum roster.QD_ broken.QD_ trap/Dee.ics)
  # shellcheck disable=SC2086
  batch $args >"$WORK/out" 2>"$WORK/err" && code=0 || code=$?
  [ "$code" = "$want" ] || fail "'$args' exited with $code, expected $want: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "'$args' said: $(cat "$WORK/err")"
  [ "$(head -n 1 "$WORK/err")" = "dutyloom: $message" ] ||
    fail "'$args' said '$(head -n 1 "$WORK/err")', expected 'dutyloom: $message'"
  [ ! -s "$WORK/out" ] || fail "'$args' wrote to standard output"
  [ "$(ls -aR)" = "$listing" ] || fail "'$args' left files: $(ls -aR)"
  [ "$(sha256sum roster.QD_ broken.QD_ trap/Dee.ics)" = "$sums" ] || fail "'$args' changed a file"
done <<EOF_CASES
3|no such file: $WORK/w/none.QD_|--csv o.csv none.QD_
3|a directory, not a worksheet file: $WORK/w/dir.QD_|--csv o.csv dir.QD_
3|Unable to read file version: File not loaded|--csv o.csv broken.QD_
2|unknown print style bogus|--print bogus --pdf o.pdf roster.QD_
2|--print needs --pdf OUT|--print master-calendar roster.QD_
2|--pdf needs --print STYLE|--pdf o.pdf roster.QD_
2|missing argument for --pdf|--print master-calendar roster.QD_ --pdf
2|an output would replace the worksheet file: $WORK/w/roster.QD_|--print loading-day --pdf roster.QD_ roster.QD_
2|two outputs name the same file: $WORK/w/o.csv|--print loading-day --pdf o.csv --csv ./o.csv roster.QD_
1|no page to print|--print master-matrix --pdf o.pdf empty.QD_
1|unable to write $WORK/w/nowhere/o.pdf|--print master-calendar --pdf nowhere/o.pdf roster.QD_
2|unknown option --bogus|--bogus roster.QD_
2|missing argument for --csv|roster.QD_ --csv
2|no worksheet file given|--csv o.csv
2|an output would replace the worksheet file: $WORK/w/roster.QD_|--csv roster.QD_ roster.QD_
2|an output would replace the worksheet file: $WORK/w/link.QD_|--csv link.QD_ roster.QD_
2|an output would replace the worksheet file: $WORK/w/hard.QD_|--csv hard.QD_ roster.QD_
2|an output would replace the worksheet file: $WORK/w/trap/Dee.ics|--ics trap trap/Dee.ics
2|two outputs name the same file: $WORK/w/cal/Ann_Lee.ics|--csv cal/Ann_Lee.ics --ics cal trap/Dee.ics
1|unable to write $WORK/w/nowhere/o.csv|--csv nowhere/o.csv roster.QD_
1|nothing to export: nobody has an assignment|--ics cal3 idle.QD_
EOF_CASES
[ "$before" = "$(sha256sum roster.QD_ shifts.QD_)" ] || fail "a worksheet file changed"

# --- A style printed to PDF, as the print tests read it.
batch --print master-calendar --pdf roster.pdf roster.QD_ || fail "--print failed"
# Each tool's output is taken whole first: grep -q ending early would fail a pipe whose writer
# was not done, under pipefail.
info=$(pdfinfo roster.pdf)
grep -q '^Pages: *1$' <<<"$info" || fail "roster.pdf: $info"
text=$(pdftotext -layout roster.pdf -)
grep -q 'Master Schedule' <<<"$text" || fail "roster.pdf has no heading"
grep -q "'=SUM(A1)" <<<"$text" && fail "the print guarded a formula"
grep -q '=SUM(A1)' <<<"$text" || fail "roster.pdf lacks a cell"
# Through a link the file it leads to is replaced, and the link stays.
mkdir -p prints && echo old >prints/real.pdf && ln -s prints/real.pdf linked.pdf
batch --print loading-person --pdf linked.pdf roster.QD_ || fail "--print through a link failed"
[ -L linked.pdf ] || fail "the link was replaced"
text=$(pdftotext prints/real.pdf -)
grep -q 'Loading by Person' <<<"$text" || fail "the linked file was not printed"

# --- Help and version need no display and end at once.
batch --help | grep -q -- '--ics DIR' || fail "--help does not show the usage"
[ "$(batch --version)" = "5.07" ] || fail "--version is '$(batch --version)'"

# --- A worksheet named on the command line opens in the window, as Open would open it.
write "$WORK/ward.QD_" 1 'Ann=D' '~Ward' 'Bob=N'
cd "$WORK"
start_app "$app" ward.QD_
close_about
[ "$(caption "$MAIN")" = "DUTYLOOM > ward.qd_" ] || fail "caption is '$(caption "$MAIN")'"
dy=$(client_dy "$MAIN")
name_box() { echo 14 $((73 + 15 * $1 + dy)) 106 $((86 + 15 * $1 + dy)); }
for row in 0 2; do
  wait_region_has "$MAIN" $(name_box $row) 0,0,0 "the grid shows no name in row $((row + 1))"
done
wait_region_has "$MAIN" $(name_box 1) 128,128,0 "the label row's name box is not olive"
region_has "$MAIN" $(name_box 3) 0,0,0 && fail "row 4 shows a name"
keys "$MAIN" alt+f x
wait_exit

# A file that does not load gives the loader's message first, then the About box, and the
# window holds a new untitled worksheet.
start_app "$app" -- "$WORK/w/broken.QD_"
main=$(wait_window "^DUTYLOOM > ")
# The message box has no caption of its own: it is the program's other window.
deadline=$((SECONDS + E2E_TIMEOUT))
box=
while [ -z "$box" ]; do
  [ $SECONDS -lt $deadline ] || fail "no message about the broken file within ${E2E_TIMEOUT}s"
  box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$main" | head -n 1 || true)
  [ -n "$box" ] || sleep 0.1
done
# The About box waits while the message is up, well past its second.
watch_until=$((SECONDS + 2))
while [ $SECONDS -lt $watch_until ]; do
  xdotool search --onlyvisible --name "^About DUTYLOOM$" >/dev/null 2>&1 &&
    fail "the About box opened over the message"
  sleep 0.2
done
keys "$box" Return
close_about
[ "$(caption "$MAIN")" = "DUTYLOOM > untitled.qd_" ] || fail "caption is '$(caption "$MAIN")'"
keys "$MAIN" alt+f x
wait_exit
echo "cmdline: ok"
