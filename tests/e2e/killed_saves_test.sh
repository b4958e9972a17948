# Saves killed in the real program: Ctrl+S, then SIGKILL at a random moment, twenty times. The
# worksheet is always whole, no more than the last killed save's temporary file stands beside
# it, and a save left to finish removes the temporary files nobody holds, keeping a live
# writer's and every other file.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans"
mkdir -p "$plans"
make_worksheet "$plans/roster.QD_" 1 2 05-Mar-1996 2 'Ann=a,b' 'Bob=c,d' Cy
cp "$plans/roster.QD_" "$WORK/original.QD_"

temporaries() { find "$plans" -maxdepth 1 -name '.roster.QD_.*.tmp' | wc -l; }
# The worksheet holds what was opened, but for the date of a save.
whole() {
  python3 - "$plans/roster.QD_" "$WORK/original.QD_" <<'PY'
import sys
saved, original = (open(p, 'rb').read() for p in sys.argv[1:])
same = len(saved) == len(original) and saved[:19] == original[:19] and saved[30:] == original[30:]
sys.exit(0 if same else 1)
PY
}

RANDOM=28
for run in $(seq 1 20); do
  start_app "$1" "$plans/roster.QD_"
  close_about
  keys "$MAIN" ctrl+s
  # The moment of the kill, anywhere within the first tenth of a second of the save.
  sleep "0.0$((RANDOM % 10))"
  kill -9 "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  whole || fail "run $run: the worksheet is not whole"
  n=$(temporaries)
  [ "$n" -le 1 ] || fail "run $run: $n temporary files beside the worksheet"
done

# A writer that is gone left one; a live writer holds another; other files look alike.
echo left >"$plans/.roster.QD_.LEFTOVER.tmp"
echo live >"$plans/.roster.QD_.LIVEFILE.tmp"
echo other >"$plans/.other.QD_.LEFTOVER.tmp"
echo notes >"$plans/notes.tmp"
(
  exec 9<"$plans/.roster.QD_.LIVEFILE.tmp"
  flock -x 9
  exec sleep 300
) >/dev/null 2>&1 &
LOCKER=$!
trap 'kill "$LOCKER" 2>/dev/null || true; e2e_cleanup' EXIT
deadline=$((SECONDS + E2E_TIMEOUT))
while flock -n -x "$plans/.roster.QD_.LIVEFILE.tmp" true; do
  [ $SECONDS -lt $deadline ] || fail "the live writer did not take its lock"
  sleep 0.05
done

touch "$WORK/before-save"
start_app "$1" "$plans/roster.QD_"
close_about
keys "$MAIN" ctrl+s
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$plans/roster.QD_" -nt "$WORK/before-save" ] && [ "$(temporaries)" = 1 ]; do
  [ $SECONDS -lt $deadline ] || fail "the save did not finish: $(ls -a "$plans")"
  sleep 0.1
done
whole || fail "the last save is not whole"
[ -e "$plans/.roster.QD_.LEFTOVER.tmp" ] && fail "the leftover temporary file is still there"
[ "$(cat "$plans/.roster.QD_.LIVEFILE.tmp")" = live ] || fail "the live writer's file was touched"
[ "$(cat "$plans/.other.QD_.LEFTOVER.tmp")" = other ] || fail "another file's temporary went"
[ "$(cat "$plans/notes.tmp")" = notes ] || fail "an unrelated file went"
kill "$LOCKER"
echo PASS
