# The real program's main window on the X server: a screenshot shows the light grey
# background, the grid's dark blue frame and the cyan selector with its black outline, and the
# selector's move with the Right key reaches the screen.
source "$E2E_LIB"
e2e_setup
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
keys "$about" Return
wait_no_window "^About DUTYLOOM$"

# The client area starts below the menu bar; the grid frame's top line lies at client y 69.
dy=$(client_dy "$main")
[ "$dy" -ge 0 ] || fail "grid frame above where the client area can start"

# Checks a client pixel of the screenshot.
expect() {
  local x=$1 y=$2 want=$3 what=$4 got
  got=$(pixel "$main" "$x" $((y + dy)))
  [ "$got" = "$want" ] || fail "$what at client ($x, $y) is $got, expected $want"
}
GREY=192,192,192 BLUE=0,0,128 CYAN=0,255,255 BLACK=0,0,0 WHITE=255,255,255 MID=128,128,128

expect 5 30 $GREY "background"
expect 300 21 $GREY "background above the header line"
expect 9 69 $BLUE "grid frame's top left corner"
expect 10 300 $BLUE "grid frame's left side"
expect 500 22 $BLUE "date header's top line"
expect 109 300 $BLUE "first group separator"
expect 50 71 $MID "groove under the header"
expect 50 72 $WHITE "groove under the header"
expect 8 2 $MID "name number box's sunken frame"
# The selector on the first cell, (113, 73, 126, 86) in field size 1.
expect 113 79 $BLACK "selector's outline"
expect 125 79 $BLACK "selector's outline"
expect 119 73 $BLACK "selector's outline"
expect 119 79 $CYAN "selector"
expect 132 79 $GREY "the next cell"

# Right moves the selector one day on: the old cell plain, the new one highlighted.
keys "$main" Right
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(pixel "$main" 132 $((79 + dy)))" = "$CYAN" ]; do
  [ $SECONDS -lt $deadline ] || fail "the selector did not move on the screen within ${E2E_TIMEOUT}s"
  sleep 0.1
done
expect 119 79 $GREY "the cell the selector left"
expect 126 79 $BLACK "the moved selector's outline"

keys "$main" alt+f x
wait_exit
echo "display: ok"
