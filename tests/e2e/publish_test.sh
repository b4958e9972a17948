# Publishing to a real CalDAV server on this computer: a first publish, a republish that sends
# nothing, a changed roster beside another client's event, and each failure as its one line.
# The server listens on 127.0.0.1 only, with its storage and password file under the test's own
# directory; what it holds is read back by a CalDAV client library.
source "$E2E_LIB"
e2e_setup
app=$1
PY=/usr/bin/python3
HERE=$(dirname "$E2E_LIB")
batch() { env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@"; }

source "$HERE/caldav_server.sh"
start_caldav_server
URL=$CALDAV_URL
PORT=$CALDAV_PORT
mkdir -p "$WORK/w"
puts() { grep -c "PUT request" "$CALDAV_LOG" || true; }
readback() { caldav_events; }

cd "$WORK/w"
"$PY" "$HERE/worksheet.py" roster.QD_ 3 1 05-Mar-1996 2 \
  'Ann=7:00A-3:00P,22:00-06:00' 'Bob=,,D,E' '~Ward' 'Cy=8:00A'

# --- The first publish puts every event.
batch --publish "$URL" roster.QD_ >"$WORK/out" 2>"$WORK/err" || fail "publish failed: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "publish said: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "published 3 calendars: 5 events added, 0 changed, 0 removed, 0 unchanged" ] ||
  fail "first publish: $(cat "$WORK/out")"
want="Ann|1996-03-05T07:00:00|1996-03-05T15:00:00|7:00A-3:00P
Ann|1996-03-06T22:00:00|1996-03-07T06:00:00|22:00-06:00
Bob|1996-03-07|1996-03-08|D
Bob|1996-03-08|1996-03-09|E
Cy|1996-03-05T08:00:00|-|8:00A"
got=$(readback) || fail "the calendars could not be read back"
[ "$got" = "$want" ] || fail "the server holds: $got"
[ "$(puts)" = 5 ] || fail "the first publish sent $(puts) PUTs"

# --- Nothing changed: nothing is sent again.
batch --publish "$URL" roster.QD_ >"$WORK/out" 2>"$WORK/err" || fail "republish failed: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "published 3 calendars: 0 events added, 0 changed, 0 removed, 5 unchanged" ] ||
  fail "republish: $(cat "$WORK/out")"
[ "$(puts)" = 5 ] || fail "the republish sent PUTs: $(puts) in all"

# --- Another client's event in Ann's calendar, then a changed cell, a cleared one, a new person.
"$PY" - "$URL" <<'PY' || fail "the other client's event was not stored"
import sys, caldav
client = caldav.DAVClient(sys.argv[1], username='nurse', password='secret')
cal = caldav.Calendar(client=client, url=sys.argv[1] + 'Ann/')
cal.save_event('BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\nBEGIN:VEVENT\r\n'
               'UID:19960306-Ann@elsewhere\r\nDTSTAMP:19960101T000000Z\r\n'
               'DTSTART;VALUE=DATE:19960306\r\nSUMMARY:dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n')
PY
"$PY" "$HERE/worksheet.py" roster.QD_ 3 1 05-Mar-1996 2 \
  'Ann=7:00A-3:00P,23:00-07:00' 'Bob=,,D' '~Ward' 'Cy=8:00A' 'Dee=N'
batch --publish "$URL" roster.QD_ >"$WORK/out" 2>"$WORK/err" || fail "third publish failed: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "published 4 calendars: 1 events added, 1 changed, 1 removed, 3 unchanged" ] ||
  fail "third publish: $(cat "$WORK/out")"
want="Ann|1996-03-05T07:00:00|1996-03-05T15:00:00|7:00A-3:00P
Ann|1996-03-06T23:00:00|1996-03-07T07:00:00|23:00-07:00
Ann|1996-03-06|-|dentist
Bob|1996-03-07|1996-03-08|D
Cy|1996-03-05T08:00:00|-|8:00A
Dee|1996-03-05|1996-03-06|N"
got=$(readback) || fail "the calendars could not be read back"
[ "$got" = "$want" ] || fail "after the changes the server holds: $got"

# --- Failures: one line each, exit 1, nothing said on standard output.
failing() {
  local want=$1
  shift
  batch "$@" >"$WORK/out" 2>"$WORK/err" && code=0 || code=$?
  [ "$code" = 1 ] || fail "'$*' exited with $code: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "'$*' said: $(cat "$WORK/err")"
  [ "$(cat "$WORK/err")" = "dutyloom: $want" ] || fail "'$*' said '$(cat "$WORK/err")', expected '$want'"
  [ ! -s "$WORK/out" ] || fail "'$*' reported: $(cat "$WORK/out")"
}
failing "no such calendar collection, or no right to it: http://127.0.0.1:$PORT/nurse/none/; not up to date: Ann, Bob, Cy, Dee" \
  --publish "http://127.0.0.1:$PORT/nurse/none/" roster.QD_
failing "plain http:// is only for this computer; use https:// for a server: http://calendar.invalid/dav/" \
  --publish http://calendar.invalid/dav/ roster.QD_
failing "the URL holds a password; keep it in ~/.netrc instead: 127.0.0.1" \
  --publish "http://nurse:secret@127.0.0.1:$PORT/nurse/" roster.QD_
chmod 644 "$HOME/.netrc"
failing "others may read the password file, so it is not used (chmod 600 it): $HOME/.netrc" \
  --publish "$URL" roster.QD_
printf 'machine 127.0.0.1 login nurse password wrong\n' >"$HOME/.netrc"
chmod 600 "$HOME/.netrc"
failing "the calendar server refused the user name or password: $URL; not up to date: Ann, Bob, Cy, Dee" \
  --publish "$URL" roster.QD_
failing "no login in ~/.netrc for the calendar server 127.0.0.1" \
  --publish "http://matron@127.0.0.1:$PORT/nurse/" roster.QD_
printf 'machine 127.0.0.1 login nurse password secret\n' >"$HOME/.netrc"
stop_caldav_server
failing "the calendar server cannot be reached: $URL; not up to date: Ann, Bob, Cy, Dee" \
  --publish "$URL" roster.QD_
# The password never reached the server's log or any message.
! grep -q secret "$CALDAV_LOG" || fail "the password is in the server's log"
echo PASS
