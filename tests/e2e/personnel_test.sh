# Setup, Personnel in the real program: three names and a label row are typed, the dialog is
# quit, and on opening it again the list shows them.
source "$E2E_LIB"
e2e_setup
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

open_personnel() {
  keys "$main" alt+s p
  wait_window "^PERSONNEL$"
}

personnel=$(open_personnel)
type_entry "$personnel" Ann
keys "$personnel" Down
type_entry "$personnel" Bob
keys "$personnel" Down
type_entry "$personnel" Cy
keys "$personnel" Down
type_entry "$personnel" NIGHTS
keys "$personnel" alt+l
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"

personnel=$(open_personnel)
pixels="$WORK/pixels.txt"
# The colour of a pixel of the window's top-left corner, as "r,g,b", from the last capture.
colour() { sed -n "s/^$1,$2: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p" "$pixels"; }
# The list is painted once the selected first slot shows its cyan.
deadline=$((SECONDS + E2E_TIMEOUT))
face_top=
while [ $SECONDS -lt $deadline ]; do
  import -window "$personnel" -crop 200x200+0+0 +repage -depth 8 txt:- >"$pixels" 2>/dev/null || true
  if [ -s "$pixels" ]; then
    # The list's top frame line lies at y 22 and 23 of the face, below the menu bar.
    for y in $(seq 0 80); do
      if [ "$(colour 100 "$y")" = "0,0,128" ]; then face_top=$((y - 22)); break; fi
    done
    if [ -n "$face_top" ] && [ "$(colour 150 $((face_top + 64)))" = "0,255,255" ]; then break; fi
    face_top=
  fi
  sleep 0.1
done
[ -n "$face_top" ] || fail "the personnel list was not painted"

# Slot s of the first column: the name box starts at x 58 and y 58 + 15 s of the face.
slot_top() { echo $((face_top + 58 + 15 * $1)); }
# Some pixel of the name box's first 40 columns that is not the box's colour, i.e. text.
has_text() {
  local top=$1 box=$2 x y
  for y in $(seq $((top + 2)) $((top + 10))); do
    for x in $(seq 58 2 98); do
      c=$(colour "$x" "$y")
      [ "$c" != "$box" ] && return 0
    done
  done
  return 1
}
has_text "$(slot_top 0)" "0,255,255" || fail "slot 1 shows no name"
has_text "$(slot_top 1)" "192,192,192" || fail "slot 2 shows no name"
has_text "$(slot_top 2)" "192,192,192" || fail "slot 3 shows no name"
has_text "$(slot_top 4)" "192,192,192" && fail "slot 5 should be empty"
# Slot 4 is a label row: its check box is filled and olive stands behind its characters.
[ "$(colour 16 $(($(slot_top 3) + 5)))" = "0,0,0" ] || fail "slot 4's label box is not filled"
[ "$(colour 16 $(($(slot_top 2) + 5)))" = "255,255,255" ] || fail "slot 3's label box is filled"
olive=0
for x in $(seq 58 2 98); do
  [ "$(colour "$x" $(($(slot_top 3) + 6)))" = "128,128,0" ] && olive=1 && break
done
[ "$olive" = 1 ] || fail "slot 4 shows no olive band"

keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"

# The main grid shows the names: black text in the first three name boxes, none in the fifth,
# and the label row's name box in olive with "~" in its cells.
dy=$(client_dy "$main")
name_box() { echo 14 $((73 + 15 * $1 + dy)) 106 $((86 + 15 * $1 + dy)); }
for row in 0 1 2; do
  wait_region_has "$main" $(name_box $row) 0,0,0 "the grid shows no name in row $((row + 1))"
done
wait_region_has "$main" $(name_box 3) 128,128,0 "the label row's name box is not olive"
region_has "$main" $(name_box 3) 0,0,0 || fail "the label row shows no text"
region_has "$main" $(name_box 4) 0,0,0 && fail "row 5 shows a name"
region_has "$main" 113 $((73 + 45 + dy)) 126 $((86 + 45 + dy)) 0,0,0 || fail "no ~ in the label row"

# Saved, the file holds the four names, the label row's kind and the name count.
keys "$main" alt+f a
dialog=$(wait_window "^Save Work Sheet As$")
xdotool windowfocus --sync "$dialog"
xdotool key --delay 30 ctrl+a
xdotool type --delay 10 "$WORK/crew"
xdotool key --delay 30 Return
wait_window "^DUTYLOOM > crew.qd_$" >/dev/null
wait_file "$WORK/crew.QD_"
python3 - "$WORK/crew.QD_" <<'PY' || fail "the saved file does not hold the names"
import sys
data = open(sys.argv[1], 'rb').read()
assert data[96:100] == b'  4\0', data[96:100]
names = [data[128 + 13 * i:141 + 13 * i] for i in range(4)]
want = [(7, b'ANN'), (7, b'BOB'), (7, b'CY'), (ord('L'), b'NIGHTS')]
for entry, (kind, name) in zip(names, want):
    assert entry[0] == kind, entry
    assert entry[1:12].rstrip().upper() == name, entry
PY

keys "$main" alt+f x
wait_exit
echo "personnel: ok"
