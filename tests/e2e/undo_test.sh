# Undo in the real program: on a fresh worksheet the Edit menu shows Undo grayed; on an opened
# worksheet a typed cell, a pasted block and a deleted name are taken back by Ctrl+Z three
# times, on the screen and in the file Ctrl+S then saves; Ctrl+P, F1 and Ctrl+N run their
# commands, and the program ends without asking.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans"
mkdir -p "$plans"
# Five persons over one week in the field size of one character; Ann and Bob have two entries.
make_worksheet "$plans/start.QD_" 1 1 05-Mar-1996 2 'Ann=a,b' 'Bob=c,d' Cy Di Ed
cp "$plans/start.QD_" "$WORK/original.QD_"

start_app "$1"
close_about
main=$MAIN

# The window that appears when a menu drops down: every visible window not seen before.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
open_menu_popup() {
  local before=$1 deadline=$((SECONDS + E2E_TIMEOUT)) now
  keys "$main" alt+e
  while [ $SECONDS -lt $deadline ]; do
    now=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
    if [ -n "$now" ]; then echo "$now"; return 0; fi
    sleep 0.1
  done
  fail "the Edit menu did not drop down"
}
# The colour of a menu's highlighted item: a menu dropped down from the keyboard highlights its
# first item that is enabled, and Clear Worksheet always is.
HIGHLIGHT="48,140,198"
# Drops the Edit menu down and says whether its first item, Undo, is enabled: shown in black, or
# highlighted as the first enabled item.
undo_enabled() {
  local popup deadline=$((SECONDS + E2E_TIMEOUT)) result=1
  popup=$(open_menu_popup "$(visible_windows)")
  until region_has "$popup" 0 0 200 200 "$HIGHLIGHT"; do
    [ $SECONDS -lt $deadline ] || fail "the Edit menu was not painted"
    sleep 0.1
  done
  if region_has "$popup" 0 2 200 20 "0,0,0" || region_has "$popup" 0 2 200 20 "$HIGHLIGHT"; then
    result=0
  fi
  # The first Escape closes the menu, the second takes the keyboard back from the menu bar.
  xdotool key Escape
  wait_unmapped "$popup"
  xdotool key Escape
  return $result
}

undo_enabled && fail "Undo is not grayed on a fresh worksheet"

# Open the worksheet file.
keys "$main" alt+f o
dialog=$(wait_window "^Load Work Sheet$")
choose_file "$dialog" "$plans/start.QD_"
main=$(wait_window "^DUTYLOOM > start.qd_$")
undo_enabled && fail "Undo is not grayed on a worksheet just opened"
dy=$(client_dy "$main")

# The box of a cell in field size 1 on an unscrolled grid, in client pixels.
cell_left() { echo $((113 + 100 * ($1 / 7) + 13 * ($1 % 7))); }
cell_top() { echo $((73 + 15 * $1)); }
# Whether the inside of cell (name, day) shows black ink, that is a text.
cell_inked() {
  local x y
  x=$(($(cell_left "$2") + 1))
  y=$(($(cell_top "$1") + 1 + dy))
  region_has "$main" "$x" "$y" $((x + 11)) $((y + 11)) "0,0,0"
}
# Whether the names column shows a name in row $1.
name_inked() {
  local y=$(($(cell_top "$1") + 1 + dy))
  region_has "$main" 10 "$y" 100 $((y + 11)) "0,0,0"
}
# Waits until every listed cell "name day" is inked (with "ink") or blank (with "blank").
wait_cells() {
  local want=$1 deadline=$((SECONDS + E2E_TIMEOUT)) cell ok
  shift
  while true; do
    ok=1
    for cell in "$@"; do
      if cell_inked $cell; then [ "$want" = ink ] || ok=0; else [ "$want" = blank ] || ok=0; fi
    done
    [ $ok = 1 ] && return 0
    [ $SECONDS -lt $deadline ] || fail "cells $* are not all $want"
    sleep 0.1
  done
}
wait_cells ink "0 0" "0 1" "1 0" "1 1"
wait_cells blank "2 0" "3 3" "3 4" "4 3" "4 4"
name_inked 4 || fail "Ed is not in the names column"

# 1. Type a cell: Cy, day 0.
keys "$main" Down Down
type_entry "$main" x
wait_cells ink "2 0"
undo_enabled || fail "Undo is grayed after an entry"

# 2. Paste a block: Ann and Bob's first two days, copied, then pasted at Di, day 3.
keys "$main" ctrl+Home ctrl+Prior
xdotool keydown shift key --delay 30 Right Down
xdotool keyup shift
keys "$main" alt+e c
keys "$main" Down Down Down Right Right Right
keys "$main" alt+e p
wait_cells ink "3 3" "3 4" "4 3" "4 4"

# 3. Delete a name: Ed, the fifth, in Setup, Personnel.
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
keys "$personnel" Down Down Down Down alt+d alt+q
wait_no_window "^PERSONNEL$"
deadline=$((SECONDS + E2E_TIMEOUT))
while name_inked 4; do
  [ $SECONDS -lt $deadline ] || fail "Ed was not deleted"
  sleep 0.1
done

# Ctrl+Z three times: the worksheet as it was opened.
keys "$main" ctrl+z ctrl+z ctrl+z
wait_cells blank "2 0" "3 3" "3 4" "4 3" "4 4"
wait_cells ink "0 0" "0 1" "1 0" "1 1"
name_inked 4 || fail "Ed did not come back"
undo_enabled && fail "Undo is not grayed with everything undone"

# Ctrl+S writes the file again: the bytes opened, but for the date of the save.
keys "$main" ctrl+s
deadline=$((SECONDS + E2E_TIMEOUT))
until ! cmp -s -i 19:19 -n 11 "$plans/start.QD_" "$WORK/original.QD_"; do
  [ $SECONDS -lt $deadline ] || fail "Ctrl+S did not save"
  sleep 0.1
done
python3 - "$plans/start.QD_" "$WORK/original.QD_" <<'PY' || fail "the saved file differs from the one opened"
import sys
saved, original = (open(p, 'rb').read() for p in sys.argv[1:])
same = len(saved) == len(original) and saved[:19] == original[:19] and saved[30:] == original[30:]
sys.exit(0 if same else 1)
PY

# The other shortcuts from the main window: Ctrl+P prints the master calendar (of a worksheet
# of one week there are no weeks to choose, so the print dialog comes at once, and Escape
# prints nothing), F1 opens the help, Ctrl+N starts a new worksheet, asking
# nothing since the worksheet is the one saved.
keys "$main" ctrl+p
print=$(wait_window "^Print$")
keys "$print" Escape
wait_no_window "^Print$"
keys "$main" F1
help=$(wait_window "^DUTYLOOM Help$")
keys "$help" Escape
wait_no_window "^DUTYLOOM Help$"
keys "$main" ctrl+n
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
xdotool search --onlyvisible --name "^Question$" >/dev/null 2>&1 && fail "Ctrl+N asked a question"

# Nothing differs from the file, so the program ends without a question.
keys "$main" alt+f x
wait_exit
echo "undo: ok"
