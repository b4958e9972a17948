# Printing in the real program: Print, Individual..., List style and Print, Loading..., By Day,
# each through the print dialog to a PDF file whose pages and texts are then read back.
source "$E2E_LIB"
e2e_setup
command -v pdfinfo >/dev/null || fail "pdfinfo is not installed"
make_worksheet "$WORK/ward.QD_" 2 1 03-Mar-1996 0 \
  "Ann=D,N,,E" "Bob=,D" "~Nights" "Cy=N,N"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

# Runs a Print menu item by its keys, names the output file in the print dialog and prints.
print_to() {
  local out=$1 dialog
  shift
  keys "$main" "$@"
  dialog=$(wait_window "^Print$")
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 30 alt+f ctrl+a
  xdotool type --delay 10 "$out"
  xdotool key --delay 30 Return
  # On a busy machine the output file's completer can pop up only after the name is typed and
  # take that Return for itself, leaving the dialog up with the name in place; the user then
  # presses Return again. Only a dialog still up after a long while gets another Return.
  local presses=1 deadline=$((SECONDS + 20))
  while [ $presses -lt 3 ] && xdotool search --onlyvisible --name "^Print$" >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ]; then
      if xdotool windowfocus --sync "$dialog" 2>/dev/null; then xdotool key --delay 30 Return; fi
      presses=$((presses + 1))
      deadline=$((SECONDS + 20))
    fi
    sleep 0.2
  done
  wait_no_window "^Print$"
  wait_file "$out"
}

# The list style: one page for each of Ann, Bob and Cy; the label row gets none.
print_to "$WORK/list.pdf" alt+p i Down Return
# Captured first: grep -q ending early would otherwise fail the pipe under pipefail.
info=$(pdfinfo "$WORK/list.pdf")
grep -q '^Pages: *3$' <<<"$info" || fail "the list has not 3 pages: $info"
text=$(pdftotext -layout "$WORK/list.pdf" -)
for want in "Ann" "Page: 1 of 1" "Sun 03-Mar-1996" "Wed 06-Mar-1996"; do
  grep -qF "$want" <<<"$text" || fail "the list does not show '$want'"
done
grep -qF "Nights" <<<"$text" && fail "the list printed the label row"

# Loading by day: one page, every day with its number counted from 0.
print_to "$WORK/loading.pdf" alt+p l d
info=$(pdfinfo "$WORK/loading.pdf")
grep -q '^Pages: *1$' <<<"$info" || fail "the loading report has not 1 page: $info"
text=$(pdftotext -layout "$WORK/loading.pdf" -)
for want in "Loading by Day" "Page: 1" "(Day 0)" "(Day 6)" "D > 1" "N > 2"; do
  grep -qF "$want" <<<"$text" || fail "the loading report does not show '$want'"
done

keys "$main" alt+f x
wait_exit
echo "print styles: ok"
