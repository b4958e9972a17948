# The Check Roster window in the real program: opened from the Loading menu on a roster with
# three breaches it lists three findings; Enter on the second (Ann's 14-hour shift) moves the
# selector to its cell, so that a shorter shift typed in the main window removes that finding
# while the window stays open, and Ctrl+Z brings it back.
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 3 2 05-Mar-1996 2 \
  'Ann=,,11P-7A,7A-3P,,,,,7A-9P' 'Bob=11P-7A,11P-7A,11P-7A,11P-7A,11P-7A'

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

keys "$main" alt+l c
check=$(wait_window "^CHECK ROSTER$")

# The rows of the list: bands of pixel lines inside it that hold anything but its white.
list_rows() {
  import -window "$check" -crop "380x236+12+36" -depth 8 txt:- 2>/dev/null | tail -n +2 |
    awk -F'[,:]' '!/\(255,255,255/ { ink[$2] = 1 }
      END { n = 0; for (y = 0; y < 236; ++y) { if ((y in ink) && !((y - 1) in ink)) ++n } print n }'
}
wait_rows() {
  local want=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(list_rows)" = "$want" ]; do
    [ $SECONDS -lt $deadline ] || fail "$2 (the list shows $(list_rows) rows)"
    sleep 0.1
  done
}
count_picture() {
  import -window "$check" -crop "380x14+9+10" -depth 8 txt:- 2>/dev/null | tail -n +2 |
    sed 's/^[0-9]*,[0-9]*: //'
}
wait_rows 3 "the window does not list the three findings"
three=$(count_picture)

keys "$check" Down Return
# The selector is on Ann's ninth day now: a late shift there ends the breach. Typed on the
# first cell it would add no finding and end none, and in place of the night it would leave a
# rest too short, so only the finding's own cell makes two rows.
type_entry "$main" 6P-11P
wait_rows 2 "the fixed finding is still listed"
[ "$(count_picture)" != "$three" ] || fail "the count did not change with the fix"

keys "$main" ctrl+z
wait_rows 3 "Ctrl+Z did not bring the finding back"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(count_picture)" = "$three" ]; do
  [ $SECONDS -lt $deadline ] || fail "the count did not come back with Ctrl+Z"
  sleep 0.1
done

keys "$check" F1
help=$(wait_window "^DUTYLOOM Help$")
keys "$help" Escape
wait_no_window "^DUTYLOOM Help$"
keys "$check" Escape
wait_no_window "^CHECK ROSTER$"
keys "$main" alt+f x
wait_exit
echo "check roster window: ok"
