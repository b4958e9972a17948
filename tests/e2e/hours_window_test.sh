# The Hours window in the real program: opened from the Loading menu it shows each person's
# total equal to the week's hours of a one-week roster (Ann 16, Bob 8); a cell typed in the main
# window while it stays open makes Bob's total Ann's, and Ctrl+Z makes it Bob's own again.
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 3 1 05-Mar-1996 2 'Ann=7A-3P,7A-3P' 'Bob=7A-3P'

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

keys "$main" alt+l h
hours=$(wait_window "^HOURS$")

# Person k's line is 16 pixels high from y 40 + 16 k; the week's figure ends at x 126 and the
# total at x 178, each right-aligned, so equal figures make equal pictures 40 pixels wide.
line_top() { echo $((40 + 16 * $1)); }
picture() {
  import -window "$hours" -crop "40x15+$2+$(line_top "$1")" -depth 8 txt:- 2>/dev/null |
    tail -n +2 | sed 's/^[0-9]*,[0-9]*: //'
}
week() { picture "$1" 86; }
total() { picture "$1" 138; }
for k in 0 1; do
  wait_region_has "$hours" 138 "$(line_top $k)" 178 $(($(line_top $k) + 15)) 0,0,0 \
    "person $((k + 1)) shows no total"
done
[ "$(week 0)" = "$(total 0)" ] || fail "Ann's total is not her week's hours"
[ "$(week 1)" = "$(total 1)" ] || fail "Bob's total is not his week's hours"
[ "$(total 0)" != "$(total 1)" ] || fail "Ann and Bob show the same total"
ann=$(total 0)
bob=$(total 1)

# Bob's second day gets a shift of eight hours while the window stays open.
keys "$main" Down Right
type_entry "$main" 7A-3P
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(total 1)" = "$ann" ]; do
  [ $SECONDS -lt $deadline ] || fail "Bob's total did not follow the typed cell"
  sleep 0.1
done
[ "$(week 1)" = "$(total 1)" ] || fail "Bob's week did not follow the typed cell"
[ "$(total 0)" = "$ann" ] || fail "Ann's total changed"

keys "$main" ctrl+z
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(total 1)" = "$bob" ]; do
  [ $SECONDS -lt $deadline ] || fail "Ctrl+Z did not bring Bob's total back"
  sleep 0.1
done
xdotool search --onlyvisible --name "^HOURS$" >/dev/null || fail "the Hours window closed"

keys "$hours" Escape
wait_no_window "^HOURS$"
keys "$main" alt+f x
# The typed cell was taken back, so nothing is asked.
wait_exit
echo "hours window: ok"
