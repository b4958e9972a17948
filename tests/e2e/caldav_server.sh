# A CalDAV server of the test's own for the publishing tests: radicale on 127.0.0.1 at a free
# port, with a password file and its storage under $WORK/server, the login in ~/.netrc.
# usage: source after e2e_setup; start_caldav_server; then $CALDAV_URL, $CALDAV_LOG.

CALDAV_PY=/usr/bin/python3
command -v radicale >/dev/null || fail "radicale is not installed"
mkdir -p "$WORK/server"
printf 'nurse:secret\n' >"$WORK/server/users"
CALDAV_LOG="$WORK/server/log"
CALDAV_PORT=$("$CALDAV_PY" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
CALDAV_URL="http://127.0.0.1:$CALDAV_PORT/nurse/"
printf 'machine 127.0.0.1 login nurse password secret\n' >"$HOME/.netrc"
chmod 600 "$HOME/.netrc"

stop_caldav_server() {
  if [ -n "${SERVER_PID:-}" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill "$SERVER_PID" || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  SERVER_PID=
}
cleanup_with_server() {
  stop_caldav_server
  e2e_cleanup
}
trap cleanup_with_server EXIT

# Starts the server and waits, polling with a time limit, until it accepts connections.
start_caldav_server() {
  radicale --server-hosts "127.0.0.1:$CALDAV_PORT" --auth-type htpasswd \
    --auth-htpasswd-filename "$WORK/server/users" --auth-htpasswd-encryption plain \
    --auth-delay 0 --rights-type owner_only \
    --storage-filesystem-folder "$WORK/server/store" --logging-level info \
    >>"$CALDAV_LOG" 2>&1 &
  SERVER_PID=$!
  "$CALDAV_PY" - "$CALDAV_PORT" "$E2E_TIMEOUT" <<'PY' || fail "the server did not start: $(cat "$CALDAV_LOG")"
import socket, sys, time
port, limit = int(sys.argv[1]), float(sys.argv[2])
deadline = time.monotonic() + limit
while True:
    try:
        socket.create_connection(('127.0.0.1', port), timeout=1).close()
        break
    except OSError:
        if time.monotonic() > deadline:
            sys.exit(1)
        time.sleep(0.05)
PY
}

# Every event the collection's calendars hold: "calendar|start|end|summary" a line, sorted.
caldav_events() {
  "$CALDAV_PY" - "$CALDAV_URL" <<'PY'
import sys, caldav
client = caldav.DAVClient(sys.argv[1], username='nurse', password='secret')
lines = []
for cal in client.principal().calendars():
    name = str(cal.url).rstrip('/').rsplit('/', 1)[-1]
    for event in cal.events():
        e = event.icalendar_instance.walk('VEVENT')[0]
        end = e.decoded('dtend').isoformat() if 'DTEND' in e else '-'
        lines.append('%s|%s|%s|%s' % (name, e.decoded('dtstart').isoformat(), end, e['summary']))
print('\n'.join(sorted(lines)))
PY
}
