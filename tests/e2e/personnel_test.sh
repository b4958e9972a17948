# Setup, Personnel in the real program: three names and a label row are typed, the dialog is
# quit, and on opening it again the list shows them.
source "$E2E_LIB"
e2e_setup
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

# Waits until the keyboard focus has left window $1 for another (the in-place editor) and
# prints that window.
wait_focus_away() {
  local id=$1 deadline=$((SECONDS + E2E_TIMEOUT)) now
  while [ $SECONDS -lt $deadline ]; do
    now=$(xdotool getwindowfocus 2>/dev/null || true)
    if [ -n "$now" ] && [ "$now" != "$id" ]; then echo "$now"; return 0; fi
    sleep 0.05
  done
  fail "no editor took the focus from $id"
}

# Waits until window $1 is no longer shown.
wait_unmapped() {
  local id=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; do
    [ $SECONDS -lt $deadline ] || fail "window $id still shown"
    sleep 0.05
  done
}

# Types a name into the selected slot: the first key opens the editor over the slot, the rest
# go into it, Enter stores the name and closes it.
type_name() {
  local dialog=$1 name=$2 editor
  keys "$dialog" "${name:0:1}"
  editor=$(wait_focus_away "$dialog")
  xdotool type --delay 30 "${name:1}"
  xdotool key Return
  wait_unmapped "$editor"
}

open_personnel() {
  keys "$main" alt+s p
  wait_window "^PERSONNEL$"
}

personnel=$(open_personnel)
type_name "$personnel" Ann
keys "$personnel" Down
type_name "$personnel" Bob
keys "$personnel" Down
type_name "$personnel" Cy
keys "$personnel" Down
type_name "$personnel" NIGHTS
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
keys "$main" alt+f x
wait_exit
echo "personnel: ok"
