# File, Publish Calendars in the real program against a CalDAV server on this computer: the
# progress shows in the dialog's caption, Cancel stops a publish part way and says what was
# done and who is not up to date, and the program goes on: the URL is remembered and a second
# publish brings everybody up to date.
source "$E2E_LIB"
e2e_setup
HERE=$(dirname "$E2E_LIB")
source "$HERE/caldav_server.sh"
start_caldav_server

# Sixteen people over five weeks: enough events that a publish is still under way when the
# test cancels it.
people=()
for n in $(seq 1 16); do
  people+=("P$n=$(printf 'D,E,N,%.0s' 1 2 3 4 5 6 7 8 9 10 11 12)D,E")
done
make_worksheet "$WORK/roster.QD_" 3 5 05-Mar-1996 2 "${people[@]}"
start_app "$1" "$WORK/roster.QD_"
close_about
main=$MAIN

keys "$main" alt+f u
dialog=$(wait_window "^Publish Calendars$")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$CALDAV_URL"
xdotool key --delay 30 Return
# The caption counts the calendars done; cancel once some are and others are not.
dialog=$(wait_window "^Publish Calendars - ([1-9]|1[0-4]) of 16$")
keys "$dialog" Escape
dialog=$(wait_window "^Publish Calendars - publishing cancelled after it published ")
line=$(caption "$dialog")
grep -q "; not up to date: .*P16$" <<<"$line" || fail "the cancelled publish said: $line"
done_events=$(caldav_events | wc -l)
[ "$done_events" -lt 560 ] || fail "the cancelled publish sent everything"
# The settings file remembers the URL.
grep -q "^publish_url=$CALDAV_URL$" "$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini" ||
  fail "the URL is not in the settings: $(cat "$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini")"
keys "$dialog" Escape
wait_no_window "^Publish Calendars"

# The program goes on: the dialog opens again with the URL, and a publish completes.
keys "$main" alt+f u
dialog=$(wait_window "^Publish Calendars$")
keys "$dialog" Return
dialog=$(wait_window "^Publish Calendars - published 16 calendars: ")
line=$(caption "$dialog")
added=$(sed -n 's/.*: \([0-9]*\) events added, 0 changed, 0 removed, \([0-9]*\) unchanged$/\1 \2/p' <<<"$line")
[ -n "$added" ] || fail "the second publish said: $line"
set -- $added
[ $(($1 + $2)) = 560 ] && [ "$2" -ge 1 ] || fail "the second publish said: $line"
[ "$(caldav_events | wc -l)" = 560 ] || fail "the server holds $(caldav_events | wc -l) events"
keys "$dialog" Escape
wait_no_window "^Publish Calendars"
keys "$main" alt+f x
wait_exit
echo "publish dialog: ok"
