# Block tagging with the mouse in the real program: four cells are typed, Shift and a drag tag
# them, the copy button copies them, and after a click elsewhere the paste button writes them
# there; the screen shows the pasted cells.
source "$E2E_LIB"
e2e_setup
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

# Five names through Setup, Personnel.
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
for name in Ann Bob Cy Di Ed; do
  type_entry "$personnel" "$name"
  keys "$personnel" Down
done
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"

dy=$(client_dy "$main")

# The box of a cell in field size 1 on an unscrolled grid, in client pixels.
cell_left() { echo $((113 + 100 * ($1 / 7) + 13 * ($1 % 7))); }
cell_top() { echo $((73 + 15 * $1)); }
# Moves the mouse to the middle of cell (name, day).
to_cell() {
  xdotool mousemove --window "$main" $(($(cell_left "$2") + 6)) $(($(cell_top "$1") + 6 + dy))
}
click_at() {
  xdotool mousemove --window "$main" "$1" $(($2 + dy))
  xdotool click 1
}
# Whether the inside of cell (name, day) holds a pixel of colour $3 (as #rrggbb).
cell_has() {
  local x y
  x=$(($(cell_left "$2") + 1))
  y=$(($(cell_top "$1") + 1 + dy))
  # Read all of the capture before searching it: a search that stops early would break the pipe.
  local pixels
  pixels=$(import -window "$main" -crop "11x11+$x+$y" -depth 8 txt:- 2>/dev/null || true)
  grep -qi "$3" <<<"$pixels"
}
# Waits until cell (name, day) shows colour $3, or, with "not" as $4, no longer does.
wait_cell() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while true; do
    if cell_has "$1" "$2" "$3"; then [ "${4:-}" != not ] && return 0
    else [ "${4:-}" = not ] && return 0; fi
    [ $SECONDS -lt $deadline ] || fail "cell ($1, $2): colour $3 ${4:-} not reached"
    sleep 0.1
  done
}
CYAN='#00FFFF' MAROON='#800000' INK='#000000'

# A click selects a cell when the button comes up; typing fills it.
for cell in "0 1 a" "0 2 b" "1 1 c" "1 2 d"; do
  set -- $cell
  to_cell "$1" "$2"
  xdotool click 1
  wait_cell "$1" "$2" $CYAN
  type_entry "$main" "$3"
done
wait_cell 1 2 $INK

# Shift and the mouse tag cells (0, 1) to (1, 2): they turn maroon.
to_cell 0 1
xdotool keydown shift mousedown 1
xdotool keyup shift
to_cell 0 2
to_cell 1 2
xdotool mouseup 1
for cell in "0 1" "0 2" "1 1" "1 2"; do wait_cell $cell $MAROON; done
cell_has 2 1 $MAROON && fail "cell (2, 1) is tagged too"

# The copy button copies the block and drops the tag.
click_at 435 10
wait_cell 1 2 $MAROON not
for cell in "3 4" "3 5" "4 4" "4 5"; do cell_has $cell $INK && fail "cell ($cell) is not empty"; done

# Select (3, 4), then the paste button, which now stands where the cut button stood.
to_cell 3 4
xdotool click 1
wait_cell 3 4 $CYAN
click_at 410 10
for cell in "3 5" "4 4" "4 5"; do wait_cell $cell $INK; done
for cell in "3 6" "4 6" "2 4" "4 3"; do cell_has $cell $INK && fail "cell ($cell) was written"; done
# The block's source cells are still there.
for cell in "0 1" "0 2" "1 1" "1 2"; do cell_has $cell $INK || fail "cell ($cell) lost its text"; done

keys "$main" alt+f x
# The worksheet is altered: a save prompt, where the program asks one, is answered No.
deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$APP_PID" 2>/dev/null; do
  question=$(xdotool search --onlyvisible --name "^Question$" 2>/dev/null | head -n 1 || true)
  if [ -n "$question" ]; then keys "$question" n; break; fi
  [ $SECONDS -lt $deadline ] || fail "program neither ended nor asked within ${E2E_TIMEOUT}s"
  sleep 0.1
done
wait_exit
echo "block copy: ok"
