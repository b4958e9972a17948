# The File menu of the real program: Save As through the file dialog writes a worksheet file,
# Open reads files back, View Info shows a file's settings, and Delete asks before it deletes.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans"
mkdir -p "$plans"

# A worksheet file of the current layout with two persons over one week, built byte by byte.
python3 - "$plans/other.QD_" <<'PY'
import sys
def pad(s, n, f=b' '): return s[:n] + f * (n - len(s[:n]))
h = bytearray(b' ' * 128)
h[0:5] = b'5.07\0'; h[6:17] = b'05-Mar-1996'; h[17] = 0; h[18:19] = b'2'
h[19:30] = b'05-Mar-1996'; h[30] = 0; h[31:32] = b'2'; h[32:92] = pad(b'E2E TITLE', 60); h[92] = 0
h[93:96] = b' 1\0'; h[96:100] = b'  2\0'
body = bytes(h)
for i in range(2): body += b'\x07' + pad(b'PERSON %d' % i, 11) + b' '
body += pad(b'first footer', 80) + b'\0' + pad(b'second footer', 80) + b'\0'
for k in range(10): body += pad(b'M%d' % k, 11) + b'\0'
for i in range(2): body += b''.join(pad(b'%d/%d' % (i, d), 11) for d in range(7))
open(sys.argv[1], 'wb').write(body)
PY

start_app "$1"
about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
main=$(wait_window "^DUTYLOOM > untitled.qd_$")

# Save As: the dialog proposes UNTITLED; the default extension is added to a bare name.
keys "$main" alt+f a
dialog=$(wait_window "^Save Work Sheet As$")
choose_file "$dialog" "$plans/june"
wait_no_window "^Save Work Sheet As$"
wait_file "$plans/june.QD_"
main=$(wait_window "^DUTYLOOM > june.qd_$")
[ "$(stat -c %s "$plans/june.QD_")" = 410 ] || fail "june.QD_ has $(stat -c %s "$plans/june.QD_") bytes"
[ "$(head -c 4 "$plans/june.QD_")" = "5.07" ] || fail "june.QD_ has no version 5.07"
ls "$plans" | grep -qv -e '^june.QD_$' -e '^other.QD_$' && fail "left beside the file: $(ls -a "$plans")"

# Open reads another file, then the saved one back.
keys "$main" alt+f o
dialog=$(wait_window "^Load Work Sheet$")
choose_file "$dialog" "$plans/other.QD_"
main=$(wait_window "^DUTYLOOM > other.qd_$")
keys "$main" alt+f o
dialog=$(wait_window "^Load Work Sheet$")
choose_file "$dialog" "$plans/june.QD_"
main=$(wait_window "^DUTYLOOM > june.qd_$")

# View Info shows the file's settings in a dialog captioned with its name.
keys "$main" alt+f v
dialog=$(wait_window "^FILE_INFO$")
choose_file "$dialog" "$plans/other.QD_"
info=$(wait_window "^other.QD_$")
keys "$info" Return
wait_no_window "^other.QD_$"

# Delete asks before it deletes: No keeps the file, Yes deletes it. Escape answers nothing: the
# box is still there to take the Yes that follows it.
for answer in n "Escape y"; do
  keys "$main" alt+f d
  dialog=$(wait_window "^Delete Work Sheet or Template$")
  choose_file "$dialog" "$plans/other.QD_"
  # The text itself is checked by the unit tests; here the box must come and take the answer.
  question=$(wait_window "^Question")
  # shellcheck disable=SC2086 # the answer is a list of keys
  keys "$question" $answer
  wait_no_window "^Question"
  if [ "$answer" = n ]; then
    [ -f "$plans/other.QD_" ] || fail "No deleted the file"
  else
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ -e "$plans/other.QD_" ]; do
      [ $SECONDS -lt $deadline ] || fail "Yes did not delete the file"
      sleep 0.1
    done
  fi
done
[ -f "$plans/june.QD_" ] || fail "the worksheet's own file went"

keys "$main" alt+f x
wait_exit
echo "files: ok"
