# The main window on a screen of twice the pixels (QT_SCALE_FACTOR=2): the same worksheet shown at
# one and at two device pixels per pixel keeps every drawing's place and size in the program's
# pixels, while its text is set in the finer pixels, with edges a doubled screenshot cannot have
# (tests/e2e/screen_scale.py); so is the text a dialog paints on its face (Loading, By Day).
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 1 2 07-Jan-1996 0 \
  "Ann=D,E,N,D" "Bob=N,,N" "~Nights" "Cy=D,D,D,D,D,D,D,D" "Di=E"
PROGRAM=$1
SCALE_PY="$(dirname "$E2E_LIB")/screen_scale.py"

# Shows the worksheet at the scale $1 and saves the main window, once its grid is painted, in $2.
# The program stays up.
shot() {
  local scale=$1 out=$2 deadline
  start_app env QT_SCALE_FACTOR="$scale" "$PROGRAM" "$WORK/ward.QD_"
  close_about
  deadline=$((SECONDS + E2E_TIMEOUT))
  until import -window "$MAIN" -depth 8 "$out" 2>/dev/null &&
    python3 "$SCALE_PY" --ready "$scale" "$out"; do
    [ $SECONDS -lt $deadline ] || fail "the grid did not show at scale $scale within ${E2E_TIMEOUT}s"
    sleep 0.1
  done
}

quit() {
  keys "$MAIN" alt+f x
  wait_exit
}

shot 1 "$WORK/one.ppm"
quit
shot 2 "$WORK/two.ppm"
python3 "$SCALE_PY" "$WORK/one.ppm" "$WORK/two.ppm" || fail "the window at twice the pixels"

# Right moves the selector from the cell at client (113, 73, 126, 86) to the next one; the part
# of the window that changed reaches the screen whole, at twice its client coordinates.
top=$(python3 "$SCALE_PY" --top 2 "$WORK/two.ppm")
keys "$MAIN" Right
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(pixel "$MAIN" $((2 * 132 + 1)) $((top + 2 * 79 + 1)))" = 0,255,255 ]; do
  [ $SECONDS -lt $deadline ] || fail "the moved selector did not reach the screen"
  sleep 0.1
done
for x in $((2 * 114)) $((2 * 125 + 1)); do
  [ "$(pixel "$MAIN" "$x" $((top + 2 * 79)))" = 192,192,192 ] ||
    fail "the cell the selector left still shows it at device x $x"
done

# The loading dialog's face: the date, the assignments and their counts from face pixel (20, 20)
# to (175, 210), which is (40, 40) to (350, 420) in device pixels.
keys "$MAIN" alt+l d
loading=$(wait_window "^Loading by Day$")
# The first row's count shows once the list is painted: face (144, 63) to (172, 76).
wait_region_has "$loading" 288 126 344 152 0,0,0 "the loading dialog's list stays empty"
import -window "$loading" -depth 8 "$WORK/loading.ppm"
python3 "$SCALE_PY" --crisp "$WORK/loading.ppm" 40 40 350 420 ||
  fail "the loading dialog at twice the pixels"
keys "$loading" Escape
wait_no_window "^Loading by Day$"
quit
echo "screen scale: ok"
