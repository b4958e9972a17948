# The keyboard of the main window, the personnel dialog and the save question in the real
# program, as a table of keystrokes and what they must do. Each row ends with a probe key whose
# effect shows on the screen: it only lands where expected when no editor opened meanwhile.
source "$E2E_LIB"
e2e_setup
mkdir -p "$XDG_CONFIG_HOME/dutyloom"
printf '[dutyloom]\nslt_auto_move=0\n' >"$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
ward="$WORK/ward.QD_"
make_worksheet --macro=I:NIGHT --macro=J:LATE "$ward" 3 1 05-Mar-1996 2 \
  "Ann=D,E,F" "Bob=N,O,P" "Cat=A,B,C,D"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$ward"
main=$(wait_window "^DUTYLOOM > ward.qd_$")
dy=$(client_dy "$main")

# Cell (name, day) in field size 3: 92 by 13 pixels, one day per 100-pixel column.
cell() { echo $((114 + 100 * $2)) $((73 + 15 * $1 + dy)) $((206 + 100 * $2)) $((86 + 15 * $1 + dy)); }
# Inside the cell's frame, where only its text can be black.
inside() {
  set -- $(cell "$1" "$2")
  echo $(($1 + 1)) $(($2 + 1)) $(($3 - 1)) $(($4 - 1))
}
selector_at() { wait_region_has "$main" $(cell "$1" "$2") 0,255,255 "$3: the selector is not on ($1, $2)"; }
# The eleven bytes of cell (name, day) in the saved file, as Python's repr.
saved_cell() {
  python3 - "$ward" "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
names = int(data[96:99])
rows = 128 + 13 * names + 162 + 120
at = rows + (int(sys.argv[2]) * 7 + int(sys.argv[3])) * 11
print(repr(data[at:at + 11]))
PY
}
# Saves and waits until cell (name, day) of the file holds $3 (Python bytes literal).
expect_saved() {
  keys "$main" alt+f s
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(saved_cell "$1" "$2")" = "$3" ]; do
    [ $SECONDS -lt $deadline ] || fail "cell ($1, $2) holds $(saved_cell "$1" "$2"), not $3"
    sleep 0.1
  done
}

selector_at 0 0 "start"

# Keys that make no character open no editor: the probe Right then still moves the selector.
for key in Delete Insert F2 F3 F4 F5 F6 F7 F8 F9 F11 F12 super+a ctrl+BackSpace; do
  keys "$main" "$key" Right
  selector_at 0 1 "$key"
  keys "$main" Left
  selector_at 0 0 "$key"
done
expect_saved 0 0 "b'           '"  # Delete cleared the cell ...
expect_saved 0 1 "b'E          '"  # ... and nothing else; Super+A typed nothing
# The buffer was not touched: Ctrl+X writes it, still empty, into Ann's third cell.
keys "$main" Right Right ctrl+x
expect_saved 0 2 "b'           '"

# Delete on a tagged block cuts it and opens no editor.
keys "$main" Down Left Left shift+Right Delete Right
selector_at 1 1 "Delete on a block"
expect_saved 1 0 "b'           '"
expect_saved 1 1 "b'           '"
expect_saved 1 2 "b'P          '"

# Shift+Tab is ^I and Ctrl+Enter is ^J; the selector stays.
keys "$main" Down Left shift+Tab Right ctrl+Return Right
selector_at 2 2 "Shift+Tab and Ctrl+Enter"
expect_saved 2 0 "b'NIGHT      '"
expect_saved 2 1 "b'LATE       '"

# In the in-place editor Alt+letter types nothing.
keys "$main" k
editor=$(wait_focus_away "$main")
xdotool key --delay 30 alt+t alt+w e Return
wait_unmapped "$editor"
expect_saved 2 2 "b'ke         '"

# F10 opens the menu bar; Escape closes it and the grid has the keys again.
keys "$main" F10 Escape Escape Right
selector_at 2 3 "F10 and Escape"

# An accented letter opens the editor as a plain one does, and the editor keeps such letters.
keys "$main" eacute
editor=$(wait_focus_away "$main")
xdotool key --delay 30 t ediaeresis Return
wait_unmapped "$editor"
expect_saved 2 3 "b'\\xe9t\\xeb        '"

# A lone Alt highlights the bar's first title; a shortcut still acts then and the bar lets go.
bar_shot() {
  import -window "$main" -crop "120x$((dy > 0 ? dy : 20))+0+0" -depth 8 txt:- 2>/dev/null | md5sum
}
keys "$main" Delete
plain=$(bar_shot)
keys "$main" Alt_L
deadline=$((SECONDS + E2E_TIMEOUT))
while [ "$(bar_shot)" = "$plain" ]; do
  [ $SECONDS -lt $deadline ] || fail "a lone Alt highlights no title"
  sleep 0.1
done
keys "$main" ctrl+s
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(saved_cell 2 3)" = "b'           '" ]; do
  [ $SECONDS -lt $deadline ] || fail "Ctrl+S after a lone Alt saved nothing"
  sleep 0.1
done
# One Escape closes a menu opened by its mnemonic and gives the keys back to the grid.
keys "$main" alt+e Escape Right
selector_at 2 4 "Alt+E and one Escape"
keys "$main" Left
selector_at 2 3 "back from the menu"

# The personnel dialog: Delete on the empty end slot opens no editor, so the Z that follows
# starts a new name of its own, kept with its accented letter.
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
keys "$personnel" ctrl+End Delete
type_entry "$personnel" "Zoë"
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"
keys "$main" alt+f s
deadline=$((SECONDS + E2E_TIMEOUT))
until python3 - "$ward" <<'PY' 2>/dev/null
import sys
data = open(sys.argv[1], 'rb').read()
assert data[96:99] == b'  4', data[96:99]
assert data[128 + 39:128 + 52] == b'\x07Zo\xeb        ' + b' ', data[128 + 39:128 + 52]
PY
do
  [ $SECONDS -lt $deadline ] || fail "Delete in the personnel dialog did not leave the end slot alone"
  sleep 0.1
done

# The save question: a Yes/No question has no Escape, the save question's Escape and Cancel
# go back to the worksheet, which stays unsaved and intact.
saved=$(md5sum <"$ward")
keys "$main" Home ctrl+Home ctrl+Prior x Return
wait_region_has "$main" $(inside 0 0) 0,0,0 "the entry x is not shown"
# Cancel is the box's last button, at the right of its row along the bottom. The pointer may
# already stand there from the box before, where a move with --sync would wait for ever; the
# server takes the move before the click anyway.
press_cancel() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $((WIDTH - 50)) $((HEIGHT - 22)) click 1
}
for command in "alt+f x" "alt+f n" "alt+f o"; do
  for answer in Escape Cancel; do
    # shellcheck disable=SC2086 # a list of keys
    keys "$main" $command
    question=$(wait_window "^Question$")
    if [ "$answer" = Escape ]; then keys "$question" Escape; else press_cancel "$question"; fi
    wait_no_window "^Question$"
    kill -0 "$APP_PID" 2>/dev/null || fail "$command, $answer: the program ended"
    keys "$main" Right Left
    selector_at 0 0 "$command, $answer"
    region_has "$main" $(inside 0 0) 0,0,0 || fail "$command, $answer: the entry is gone"
    [ "$(md5sum <"$ward")" = "$saved" ] || fail "$command, $answer: the worksheet was saved"
  done
done

# Clear Worksheet asks Yes/No: Escape does nothing, so the box is still there for the Yes that
# follows, and the cells are cleared.
keys "$main" alt+e l
question=$(wait_window "^Question$")
keys "$question" Escape y
wait_no_window "^Question$"
deadline=$((SECONDS + E2E_TIMEOUT))
while region_has "$main" $(inside 0 0) 0,0,0; do
  [ $SECONDS -lt $deadline ] || fail "Escape answered the Clear Worksheet question"
  sleep 0.1
done

keys "$main" alt+f x
question=$(wait_window "^Question$")
keys "$question" n
wait_exit
[ "$(md5sum <"$ward")" = "$saved" ] || fail "No saved the worksheet"
echo "keys: ok"
