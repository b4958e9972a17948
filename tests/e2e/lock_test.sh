# Two planners on one worksheet, each a real program: the first makes the lock file; the second
# is asked, opens read-only (the caption says so, Save is refused) or takes the lock over; a
# holder killed with SIGKILL leaves a lock the next program takes without a question; a lock of
# another host always asks; a file changed on the disk is not saved over unasked; a folder that
# takes no lock opens read-only; --csv works on a locked worksheet and leaves its lock alone.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans"
mkdir -p "$plans"
june="$plans/june.QD_"
lock="$plans/.~lock.june.QD_#"
make_worksheet "$june" 1 1 05-Mar-1996 2 'Ann=D,N' 'Bob=E'
cp "$june" "$WORK/original.QD_"
cleanup_planners() {
  for pid in ${PLANNERS:-}; do kill -9 "$pid" 2>/dev/null || true; done
  [ -d "$WORK/ro" ] && chattr -i "$WORK/ro" 2>/dev/null
  e2e_cleanup
}
trap cleanup_planners EXIT

# Prints the id of the first visible window of process $1 whose name matches $2, waiting for it.
window_of() {
  local pid=$1 name=$2 deadline=$((SECONDS + E2E_TIMEOUT)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "program $pid ended while waiting for '$name'"
    sleep 0.1
  done
  fail "no window '$name' of program $pid within ${E2E_TIMEOUT}s"
}
no_window_of() {
  local pid=$1 name=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  while xdotool search --all --onlyvisible --pid "$pid" --name "$name" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "window '$name' of $pid still there"
    sleep 0.1
  done
}
# Starts a planner on the worksheet $1; sets PID.
start_planner() {
  "$APP" "$1" >>"$WORK/app.log" 2>&1 &
  PID=$!
  PLANNERS="${PLANNERS:-} $PID"
}
# Closes the About box that follows the start-up of planner $1 and prints its main window.
main_of() {
  local about
  about=$(window_of "$1" "^About DUTYLOOM$")
  keys "$about" Escape
  no_window_of "$1" "^About DUTYLOOM$"
  window_of "$1" "^DUTYLOOM > "
}
exit_planner() {
  local pid=$1 main=$2 deadline=$((SECONDS + E2E_TIMEOUT)) code=0
  keys "$main" alt+f x
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "program $pid did not end"
    sleep 0.1
  done
  wait "$pid" || code=$?
  [ "$code" = 0 ] || fail "program $pid exited with $code"
}
wait_lock_of() {
  local pid=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -f "$lock" ] && [ "$(lock_field 5)" = "$pid;" ]; do
    [ $SECONDS -lt $deadline ] || fail "the lock does not name $pid: $(cat "$lock" 2>&1)"
    sleep 0.1
  done
}
lock_field() { cut -d, -f"$1" "$lock"; }
same_as() { cmp -s "$june" "$1"; }
APP=$1
login=$(id -un)
name=$(getent passwd "$login" | cut -d: -f5 | cut -d, -f1)
[ -n "$name" ] || name=$login

# The first planner makes the lock: one line naming the user, the host, the time and itself.
start_planner "$june"
first=$PID
first_main=$(main_of "$first")
wait_lock_of "$first"
[ "$(lock_field 1)" = "$name" ] || fail "the lock names '$(lock_field 1)', not '$name'"
[ "$(lock_field 2)" = "$login" ] || fail "the lock's login is '$(lock_field 2)'"
[ "$(lock_field 3)" = "$(hostname)" ] || fail "the lock's host is '$(lock_field 3)'"
lock_field 4 | grep -Eq '^[0-3][0-9]\.[01][0-9]\.[0-9]{4} [0-2][0-9]:[0-5][0-9]$' ||
  fail "the lock's time is '$(lock_field 4)'"
[ "$(wc -l <"$lock")" = 0 ] || fail "the lock is more than one line: $(cat "$lock")"
cp "$lock" "$WORK/first.lock"

# The second is asked; Open Read-Only (the default) shows it in the caption, and Save is refused
# with a question whose No writes nothing.
start_planner "$june"
second=$PID
question=$(window_of "$second" "^Worksheet in Use$")
keys "$question" Return
second_main=$(main_of "$second")
[ "$(caption "$second_main")" = "DUTYLOOM > june.qd_ (read-only)" ] ||
  fail "the read-only caption is '$(caption "$second_main")'"
keys "$second_main" alt+f s
refusal=$(window_of "$second" "^Question$")
keys "$refusal" n
no_window_of "$second" "^Question$"
same_as "$WORK/original.QD_" || fail "Save of a read-only worksheet wrote it"
cmp -s "$lock" "$WORK/first.lock" || fail "the read-only planner changed the lock"
exit_planner "$second" "$second_main"
cmp -s "$lock" "$WORK/first.lock" || fail "the read-only planner's exit changed the lock"

# A third takes the lock over with Open Anyway; the first, ending, leaves that lock alone.
start_planner "$june"
third=$PID
question=$(window_of "$third" "^Worksheet in Use$")
keys "$question" alt+a
third_main=$(main_of "$third")
[ "$(caption "$third_main")" = "DUTYLOOM > june.qd_" ] || fail "caption '$(caption "$third_main")'"
wait_lock_of "$third"
exit_planner "$first" "$first_main"
wait_lock_of "$third"

# Killed, the third leaves its lock; the next planner on this host takes it without a question
# and, ending normally, leaves nothing beside the worksheet.
kill -9 "$third"
wait "$third" 2>/dev/null || true
[ -f "$lock" ] || fail "the killed planner's lock went"
start_planner "$june"
fourth=$PID
fourth_main=$(main_of "$fourth")
xdotool search --all --onlyvisible --pid "$fourth" --name "^Worksheet in Use$" >/dev/null 2>&1 &&
  fail "a stale lock was asked about"
wait_lock_of "$fourth"

# Changed on the disk by another writer: Cancel and No (then Save As, cancelled) keep its
# bytes, Yes replaces them.
make_worksheet "$WORK/theirs.QD_" 1 1 05-Mar-1996 2 'Cy=L'
cp "$WORK/theirs.QD_" "$june"
for answer in Escape n y; do
  keys "$fourth_main" alt+f s
  box=$(window_of "$fourth" "^Question$")
  keys "$box" "$answer"
  no_window_of "$fourth" "^Question$"
  if [ "$answer" = n ]; then
    dialog=$(window_of "$fourth" "^Save Work Sheet As$")
    keys "$dialog" Escape
    no_window_of "$fourth" "^Save Work Sheet As$"
  fi
  if [ "$answer" = y ]; then
    deadline=$((SECONDS + E2E_TIMEOUT))
    while same_as "$WORK/theirs.QD_"; do
      [ $SECONDS -lt $deadline ] || fail "Yes did not replace the other writer's file"
      sleep 0.1
    done
  else
    same_as "$WORK/theirs.QD_" || fail "$answer replaced the other writer's file"
  fi
done
exit_planner "$fourth" "$fourth_main"
[ -e "$lock" ] && fail "a normal exit left the lock"
[ "$(ls -A "$plans")" = "june.QD_" ] || fail "left beside the worksheet: $(ls -A "$plans")"

# A lock of another host asks even when its process number runs nowhere here.
printf 'Di Far,di,elsewhere.example,01.03.1996 07:00,999999;' >"$lock"
cp "$lock" "$WORK/other.lock"
start_planner "$june"
fifth=$PID
question=$(window_of "$fifth" "^Worksheet in Use$")
keys "$question" Escape
fifth_main=$(main_of "$fifth")
[ "$(caption "$fifth_main")" = "DUTYLOOM > untitled.qd_" ] || fail "Cancel opened the worksheet"
exit_planner "$fifth" "$fifth_main"
cmp -s "$lock" "$WORK/other.lock" || fail "Cancel changed the other host's lock"

# Batch mode only reads: an export of the locked worksheet works and leaves the lock as it was.
"$APP" --csv "$WORK/june.csv" "$june" 2>"$WORK/err" || fail "--csv failed: $(cat "$WORK/err")"
[ -s "$WORK/june.csv" ] || fail "--csv wrote nothing"
cmp -s "$lock" "$WORK/other.lock" || fail "--csv changed the lock"
rm "$lock"

# A folder that takes no file opens the worksheet read-only with a message, and nothing is
# written there. As root only the immutable flag refuses new files, and some file systems
# (tmpfs, overlays) have none; then the step is left out, said so, rather than failed.
mkdir "$WORK/ro"
cp "$WORK/original.QD_" "$WORK/ro/june.QD_"
refused=""
if [ "$(id -u)" != 0 ] && chmod 555 "$WORK/ro"; then
  refused=mode
elif chattr +i "$WORK/ro" 2>/dev/null; then
  refused=immutable
fi
if [ -n "$refused" ]; then
  start_planner "$WORK/ro/june.QD_"
  sixth=$PID
  message=$(window_of "$sixth" "^DUTYLOOM$")
  keys "$message" Return
  sixth_main=$(main_of "$sixth")
  [ "$(caption "$sixth_main")" = "DUTYLOOM > june.qd_ (read-only)" ] ||
    fail "the caption in a read-only folder is '$(caption "$sixth_main")'"
  exit_planner "$sixth" "$sixth_main"
  [ "$(ls -A "$WORK/ro")" = "june.QD_" ] || fail "written in the read-only folder: $(ls -A "$WORK/ro")"
  cmp -s "$WORK/ro/june.QD_" "$WORK/original.QD_" ||
    fail "the worksheet in the read-only folder changed"
  if [ "$refused" = immutable ]; then chattr -i "$WORK/ro"; else chmod 755 "$WORK/ro"; fi
else
  echo "lock: the read-only folder step left out: this file system has no immutable flag"
fi
echo "lock: ok"
