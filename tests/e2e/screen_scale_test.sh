# The main window on a screen of twice the pixels (QT_SCALE_FACTOR=2): the same worksheet shown at
# one and at two device pixels per pixel keeps every drawing's place and size in the program's
# pixels, while its text is set in the finer pixels, with edges a doubled screenshot cannot have
# (tests/e2e/screen_scale.py).
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 1 2 07-Jan-1996 0 \
  "Ann=D,E,N,D" "Bob=N,,N" "~Nights" "Cy=D,D,D,D,D,D,D,D" "Di=E"
SCALE_PY="$(dirname "$E2E_LIB")/screen_scale.py"

# Shows the worksheet at the scale $1 and saves the main window, once its grid is painted, in $2.
shot() {
  local scale=$1 out=$2 deadline
  start_app env QT_SCALE_FACTOR="$scale" "$PROGRAM" "$WORK/ward.QD_"
  close_about
  deadline=$((SECONDS + E2E_TIMEOUT))
  until import -window "$MAIN" -depth 8 "$out" 2>/dev/null && python3 "$SCALE_PY" --ready "$scale" "$out"; do
    [ $SECONDS -lt $deadline ] || fail "the grid did not show at scale $scale within ${E2E_TIMEOUT}s"
    sleep 0.1
  done
  keys "$MAIN" alt+f x
  wait_exit
}

PROGRAM=$1
shot 1 "$WORK/one.ppm"
shot 2 "$WORK/two.ppm"
python3 "$SCALE_PY" "$WORK/one.ppm" "$WORK/two.ppm" || fail "the window at twice the pixels"
echo "screen scale: ok"
