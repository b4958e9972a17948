# Print, Master..., Calendar style in the real program: the weeks dialog, then the print dialog
# printing to the file it proposes beside the worksheet; the PDF has its pages, names and dates.
# Escape in the weeks dialog prints nothing.
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 1 2 07-Jan-1996 0 \
  "Ann=D,E,N,D" "Bob=N,,N" "~Nights" "Cy=D,D,D,D,D,D,D,D" "Di=E"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

# Escape leaves the weeks dialog without printing.
keys "$main" alt+p m Return
weeks=$(wait_window "^Select Weeks to Print$")
keys "$weeks" Escape
wait_no_window "^Select Weeks to Print$"
xdotool search --onlyvisible --name "^Print$" >/dev/null 2>&1 && fail "a print dialog opened"

# Enter prints both weeks; the print dialog proposes ward.pdf beside the worksheet.
keys "$main" alt+p m Return
weeks=$(wait_window "^Select Weeks to Print$")
keys "$weeks" Return
print=$(wait_window "^Print$")
keys "$print" Return
wait_file "$WORK/ward.pdf"
wait_no_window "^PRINTING$"

pages=$(pdfinfo "$WORK/ward.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the PDF has ${pages:-no} pages, not 1"
text=$(pdftotext -layout "$WORK/ward.pdf" -)
for want in "Master Schedule" "Page: 1" "SUN" "07-Jan-1996" "14-Jan-1996" "Ann" "Nights" "Cy"; do
  grep -q -- "$want" <<<"$text" || fail "the PDF does not show '$want'"
done
# Names follow the order of the personnel list within a day.
order=$(grep -o -E "Ann|Bob|Nights|Cy|Di" <<<"$text" | awk '!seen[$0]++' | tr '\n' ' ')
[ "$order" = "Ann Bob Nights Cy Di " ] || fail "names in the order '$order'"
# The open worksheet's lock file stands beside it while the program runs.
ls -A "$WORK" | grep -v '^\.~lock\.ward\.QD_#$' | grep -q '^\.' &&
  fail "a temporary file was left: $(ls -A "$WORK")"

# The window takes commands again.
keys "$main" alt+f x
wait_exit
echo "print: ok"
