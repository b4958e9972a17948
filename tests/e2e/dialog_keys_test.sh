# The keyboard in the dialogs of the real program, as tables of keystrokes and what they must
# leave in the saved worksheet: label mnemonics move the focus, Alt+letter never types, Tab
# follows the template, Enter presses the focused or the default button, Escape cancels, Ctrl+Z
# and Ctrl+Y in an edit take back and make again its typing. Long texts show from their start,
# F1 opens the help at the dialog's page, the help window stays usable beside a dialog, and the
# control with the focus shows it from the moment the dialog opens.
source "$E2E_LIB"
e2e_setup
ward="$WORK/ward.QD_"
# A footer that starts with ink, then a gap, then ink to its end: shown from its start the gap
# lies in the middle of the field, shown from its end the field is ink all across.
footer="WWW$(printf '%40s' '')$(printf 'W%.0s' $(seq 37))"
make_worksheet --footer1="$footer" "$ward" 3 1 05-Mar-1996 2 "Ann" "Bob"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$ward"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

# Waits until the saved worksheet holds the texts given for Ann's and Bob's first day.
expect_cells() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until python3 - "$ward" "$@" <<'PY' 2>"$WORK/why"
import sys
data = open(sys.argv[1], 'rb').read()
rows = 128 + 2 * 13 + 162 + 120
got = (data[rows:rows + 11].rstrip().upper(), data[rows + 77:rows + 88].rstrip().upper())
assert got == tuple(a.encode() for a in sys.argv[2:4]), got
PY
  do
    [ $SECONDS -lt $deadline ] || fail "the cells: $(tail -n 1 "$WORK/why")"
    sleep 0.1
  done
}

# Ctrl+Z in the in-place editor takes back what was typed after the key that opened it, Ctrl+Y
# makes it again; the main window's own Ctrl+Z afterwards takes back the stored entry.
keys "$main" a
editor=$(wait_focus_away "$main")
xdotool type --delay 30 bc
xdotool key --delay 30 ctrl+z
xdotool type --delay 30 z
xdotool key --delay 30 Return
wait_unmapped "$editor"
keys "$main" ctrl+Prior ctrl+Home Down n
editor=$(wait_focus_away "$main")
xdotool type --delay 30 ight
xdotool key --delay 30 ctrl+z ctrl+y Return
wait_unmapped "$editor"
keys "$main" alt+f s
expect_cells AZ NIGHT
keys "$main" ctrl+z alt+f s
expect_cells AZ ""
keys "$main" ctrl+y alt+f s
expect_cells AZ NIGHT

# The heading of the help page whose text is on standard input: its first line but the link
# back to the contents, without trailing blanks.
page_heading() {
  grep -v -m 1 -x 'Contents *' | sed 's/ *$//'
}

# Presses F1 in window $1 and checks that the help opens at the page headed $2, as the text
# copied out of the help window shows. Escape then closes the help.
help_at() {
  local window=$1 heading=$2 help text="" deadline
  keys "$window" F1
  help=$(wait_window "^DUTYLOOM Help$")
  deadline=$((SECONDS + E2E_TIMEOUT))
  until keys "$help" ctrl+a ctrl+c &&
    text=$(python3 "$(dirname "$E2E_LIB")/clipboard.py" 2>/dev/null) &&
    [ "$(page_heading <<<"$text")" = "$heading" ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "F1 in $3 opened the help at '$(page_heading <<<"$text")', not at '$heading'"
    sleep 0.1
  done
  keys "$help" Escape
  wait_no_window "^DUTYLOOM Help$"
}

# F1 from the control that has the focus when the dialog opens, then from the one the keys of the
# fourth column move it to.
# menu keys | the dialog's caption | the heading of its help page | keys | keys that close it
while IFS='|' read -r open caption heading move close; do
  # shellcheck disable=SC2086 # a list of keys
  keys "$main" $open
  dialog=$(wait_window "^$caption$")
  help_at "$dialog" "$heading" "$caption"
  if [ -n "$move" ]; then
    # shellcheck disable=SC2086 # a list of keys
    keys "$dialog" $move
    help_at "$dialog" "$heading" "$caption after $move"
  fi
  # shellcheck disable=SC2086 # a list of keys
  keys "$dialog" $close
  wait_no_window "^$caption$"
done <<'ROWS'
alt+s f|FORMATING INFORMATION|Worksheet format|alt+t|Escape
alt+s p|PERSONNEL|The personnel list||alt+q
alt+s m|MACRO BUTTONS|Macros|Tab|Escape
alt+s d|DUTYLOOM CONFIGURATION|Configuration|Tab Tab|Escape
ROWS

# A message box has no Help button: F1 there opens the main help, and the box stays.
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
keys "$fmt" alt+w 9 9 Return
box=$(wait_window "^DUTYLOOM$")
help_at "$box" "DUTYLOOM Help" "a message box"
keys "$box" Return
wait_no_window "^DUTYLOOM$"
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"

# Checks that the 300-pixel edit at ($2, $3) of window $1 shows the footer's first characters.
shows_start() {
  local id=$1 x=$2 y=$3 what=$4
  wait_region_has "$id" $((x + 2)) $((y + 3)) $((x + 30)) $((y + 16)) 0,0,0 "$what shows no text"
  region_has "$id" $((x + 60)) $((y + 3)) $((x + 130)) $((y + 16)) 0,0,0 &&
    fail "$what shows the end of its text, not its start"
  return 0
}

keys "$main" alt+f v
choose_file "$(wait_window "^FILE_INFO$")" "$ward"
info=$(wait_window "^ward.QD_$")
shows_start "$info" 66 108 "View Info's first footer"
# View Info has no Help button: F1 opens the main help.
help_at "$info" "DUTYLOOM Help" "View Info"
keys "$info" Return
wait_no_window "^ward.QD_$"

keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
shows_start "$fmt" 75 143 "the format dialog's first footer"
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"

# Saves and waits until the file holds the title, footers and weeks given.
expect_format() {
  keys "$main" alt+f s
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until python3 - "$ward" "$@" <<'PY' 2>"$WORK/why"
import sys
data = open(sys.argv[1], 'rb').read()
title, footer1, footer2, weeks = (a.encode() for a in sys.argv[2:6])
names = int(data[96:99])
f = 128 + 13 * names
got = (data[32:92].strip(), data[f:f + 80].rstrip(), data[f + 81:f + 161].rstrip(),
       data[93:95].strip(), data[6:17])
assert got == (title, footer1, footer2, weeks, b'05-Mar-1996'), got
PY
  do
    [ $SECONDS -lt $deadline ] || fail "$row: $(cat "$WORK/why" | tail -n 1)"
    sleep 0.1
  done
}

# keys in the format dialog | title | 2nd footer | weeks
while IFS='|' read -r row title footer2 weeks; do
  keys "$main" alt+s f
  fmt=$(wait_window "^FORMATING INFORMATION$")
  # shellcheck disable=SC2086 # a list of keys
  keys "$fmt" $row
  wait_no_window "^FORMATING INFORMATION$"
  expect_format "$title" "$footer" "$footer2" "$weeks"
done <<'ROWS'
alt+t r o t a alt+1 alt+w alt+2 b Return|ROTA|b|1
alt+f t x alt+q y Return|XY|b|1
alt+2 q Tab Tab Return|XY|b|1
alt+w 2 Escape|XY|b|1
alt+w 2 alt+d alt+2 alt+d Tab Tab alt+shift+t z Return|Z|b|2
alt+t n i g h t ctrl+z Return|Z|b|2
alt+t n i g h t ctrl+z ctrl+y Return|NIGHT|b|2
alt+t ctrl+z alt+1 ctrl+z Return|NIGHT|b|2
ROWS

# The focus mark: the format dialog opens with the focus on the checked field size, "11 chars",
# whose button and label lie in the rectangle below; it shows colours there that it does not
# show once the focus has gone, as soon as it opens and after the mnemonic of "Field Size".
radio="15 84 123 100"
# The colours of window $1 in the rectangle $2 to $5, one a line, sorted.
colours() {
  import -window "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n '2,$s/.*(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p' | sort -u
}
# Waits until the rectangle shows a colour that is not in the file $2.
wait_new_colour() {
  local id=$1 without=$2 what=$3 deadline=$((SECONDS + E2E_TIMEOUT))
  # shellcheck disable=SC2086 # the rectangle's four numbers
  until colours "$id" $radio | comm -23 - "$without" | grep -q .; do
    [ $SECONDS -lt $deadline ] || fail "no focus mark on the field size $what"
    sleep 0.1
  done
}
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
keys "$fmt" alt+t
# The look without the focus, once the button and its label are drawn and two looks agree.
deadline=$((SECONDS + E2E_TIMEOUT))
: >"$WORK/unfocused"
# shellcheck disable=SC2086 # the rectangle's four numbers
until colours "$fmt" $radio >"$WORK/look" && [ "$(wc -l <"$WORK/look")" -gt 4 ] &&
  cmp -s "$WORK/look" "$WORK/unfocused"; do
  [ $SECONDS -lt $deadline ] || fail "the field size is not drawn"
  mv "$WORK/look" "$WORK/unfocused"
  sleep 0.1
done
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
wait_new_colour "$fmt" "$WORK/unfocused" "when the dialog opens"
keys "$fmt" alt+w
deadline=$((SECONDS + E2E_TIMEOUT))
# shellcheck disable=SC2086 # the rectangle's four numbers
until colours "$fmt" $radio | cmp -s - "$WORK/unfocused"; do
  [ $SECONDS -lt $deadline ] || fail "the focus mark stays on the field size after Alt+W"
  sleep 0.1
done
keys "$fmt" alt+f
wait_new_colour "$fmt" "$WORK/unfocused" "after its mnemonic"
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"

# The macro dialog has no mnemonics: in each of its ten edits Alt+letter types nothing, and Tab
# steps through them from ^A to ^J.
keys "$main" alt+s m
macros=$(wait_window "^MACRO BUTTONS$")
row=""
for letter in a b c d e f g h i j; do row="$row $letter alt+$letter Tab"; done
# shellcheck disable=SC2086 # a list of keys
keys "$macros" $row Return
wait_no_window "^MACRO BUTTONS$"
keys "$main" alt+f s
deadline=$((SECONDS + E2E_TIMEOUT))
until python3 - "$ward" <<'PY' 2>"$WORK/why"
import sys
data = open(sys.argv[1], 'rb').read()
m = 128 + 13 * 2 + 162
got = [data[m + 12 * k:m + 12 * k + 11].rstrip() for k in range(10)]
assert got == [c.encode() for c in 'abcdefghij'], got
PY
do
  [ $SECONDS -lt $deadline ] || fail "the macros: $(tail -n 1 "$WORK/why")"
  sleep 0.1
done

# The configuration dialog: arrows move within a group of radio buttons and check, Tab goes to
# the next group and on to OK, Enter presses it.
keys "$main" alt+s d
config=$(wait_window "^DUTYLOOM CONFIGURATION$")
keys "$config" Down Tab Down Tab Return
wait_no_window "^DUTYLOOM CONFIGURATION$"
ini="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -qi '^slt_auto_move=3' "$ini" 2>/dev/null && grep -qi '^no_macro_rows=2' "$ini"; do
  [ $SECONDS -lt $deadline ] || fail "the configuration was not saved: $(cat "$ini" 2>&1)"
  sleep 0.1
done

# Help from the format dialog: a window beside the dialog that scrolls and closes while the
# dialog stays open. Shift+Tab from the first control wraps round to Help.
keys "$main" alt+s f
fmt=$(wait_window "^FORMATING INFORMATION$")
keys "$fmt" shift+Tab Return
help=$(wait_window "^DUTYLOOM Help$")
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, x + w, y + h}'
}
read -r hl ht hr hb <<<"$(geometry "$help")"
read -r fl ft fr fb <<<"$(geometry "$fmt")"
if [ "$hl" -lt "$fr" ] && [ "$fl" -lt "$hr" ] && [ "$ht" -lt "$fb" ] && [ "$ft" -lt "$hb" ]; then
  fail "the help window ($hl $ht $hr $hb) covers the dialog ($fl $ft $fr $fb)"
fi
before=$(import -window "$help" png:- 2>/dev/null | md5sum)
keys "$help" Page_Down
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(import -window "$help" png:- 2>/dev/null | md5sum)" != "$before" ]; do
  [ $SECONDS -lt $deadline ] || fail "the help window does not scroll beside the dialog"
  sleep 0.1
done
keys "$help" Escape
wait_no_window "^DUTYLOOM Help$"
xdotool search --onlyvisible --name "^FORMATING INFORMATION$" >/dev/null ||
  fail "closing the help window closed the dialog"
keys "$fmt" Escape
wait_no_window "^FORMATING INFORMATION$"

keys "$main" alt+f x
wait_exit
echo "dialog keys: ok"
