# Loading, By Day in the real program: on a worksheet whose first day holds D three times, E once
# and N once, the dialog lists three assignments; the counts of E and N look alike and differ
# from the count of D.
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 1 1 05-Mar-1996 2 \
  "Ann=D" "Bob=N" "~Nights" "Cy=D" "Di=E" "Ed=D"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

keys "$main" alt+l d
dialog=$(wait_window "^Loading by Day$")

# List row k: its text in (24, 63 + 15 k, 136, 76 + 15 k), its count in (144, ..., 172, ...).
row_top() { echo $((63 + 15 * $1)); }
wait_region_has "$dialog" 24 "$(row_top 0)" 136 $(($(row_top 0) + 13)) 0,0,0 "the list stays empty"
for k in 0 1 2; do
  region_has "$dialog" 144 "$(row_top $k)" 172 $(($(row_top $k) + 13)) 0,0,0 ||
    fail "row $((k + 1)) shows no count"
done
region_has "$dialog" 24 "$(row_top 3)" 173 $(($(row_top 3) + 13)) 0,0,0 && fail "a fourth row shows"

# The entries are in order D, E, N: compare the pictures of their counts.
count_picture() {
  import -window "$dialog" -crop "28x13+144+$(row_top "$1")" -depth 8 txt:- 2>/dev/null |
    tail -n +2 | sed 's/^[0-9]*,[0-9]*: //'
}
[ "$(count_picture 1)" = "$(count_picture 2)" ] || fail "E and N show different counts"
[ "$(count_picture 0)" != "$(count_picture 1)" ] || fail "D shows the same count as E"

keys "$dialog" Escape
wait_no_window "^Loading by Day$"
keys "$main" alt+f x
wait_exit
echo "loading: ok"
