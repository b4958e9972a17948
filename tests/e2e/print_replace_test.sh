# Printing to a file that already exists: the print dialog asks before replacing it. No keeps the
# file byte for byte and returns to the dialog, whose Escape then prints nothing; Yes replaces the
# file with the printed PDF.
source "$E2E_LIB"
e2e_setup
make_worksheet "$WORK/ward.QD_" 1 1 07-Jan-1996 0 "Ann=D,E,N,D" "Bob=N,,N"
# The file the print dialog proposes, holding something that is not a PDF.
printf 'an earlier file, not a PDF\n' >"$WORK/ward.pdf"
cp "$WORK/ward.pdf" "$WORK/earlier"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$WORK/ward.QD_"
main=$(wait_window "^DUTYLOOM > ward.qd_$")

# Prints the id of a visible window called "Print" other than the print dialog $1: the question
# the dialog asks, waiting for it to appear.
wait_question() {
  local dialog=$1 deadline=$((SECONDS + E2E_TIMEOUT)) id
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --onlyvisible --name "^Print$" 2>/dev/null || true); do
      if [ "$id" != "$dialog" ]; then echo "$id"; return 0; fi
    done
    kill -0 "$APP_PID" 2>/dev/null || fail "program ended while waiting for the question"
    sleep 0.1
  done
  fail "the print dialog asked nothing within ${E2E_TIMEOUT}s"
}

# Print, Master..., Calendar: one week needs no weeks dialog, the print dialog opens at once.
keys "$main" alt+p m Return
print=$(wait_window "^Print$")
keys "$print" Return
question=$(wait_question "$print")
# Escape answers No: the question goes, the dialog stays, and the file is untouched.
keys "$question" Escape
wait_unmapped "$question"
xwininfo -id "$print" 2>/dev/null | grep -q "IsViewable" || fail "No closed the print dialog"
cmp -s "$WORK/ward.pdf" "$WORK/earlier" || fail "No changed the file"
keys "$print" Escape
wait_no_window "^Print$"
# Nothing prints: no cancel dialog shows, and the window takes commands again.
xdotool search --onlyvisible --name "^PRINTING$" >/dev/null 2>&1 && fail "a job started after No"
cmp -s "$WORK/ward.pdf" "$WORK/earlier" || fail "the file changed after No and Escape"
ls -A "$WORK" | grep -v '^\.~lock\.ward\.QD_#$' | grep -q '^\.' &&
  fail "a temporary file was left: $(ls -A "$WORK")"

# Yes replaces the file with the document.
keys "$main" alt+p m Return
print=$(wait_window "^Print$")
keys "$print" Return
question=$(wait_question "$print")
keys "$question" alt+y
wait_no_window "^Print$"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(head -c 5 "$WORK/ward.pdf")" = "%PDF-" ] && tail -c 32 "$WORK/ward.pdf" | grep -q '%%EOF'; do
  [ $SECONDS -lt $deadline ] || fail "Yes did not replace the file with a PDF"
  sleep 0.1
done
wait_no_window "^PRINTING$"
pages=$(pdfinfo "$WORK/ward.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 1 ] || fail "the replacing PDF has no pages"
text=$(pdftotext -layout "$WORK/ward.pdf" -)
grep -q "Ann" <<<"$text" || fail "the replacing PDF does not show Ann"

keys "$main" alt+f x
wait_exit
echo "print replace: ok"
