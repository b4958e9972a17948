# The desktop's clipboard in the real program, with xclip as the other program: a tagged block
# copied by Ctrl+Insert comes out as tab-separated text and as an HTML table that Gnumeric reads
# as the same grid; a grid another program put there is pasted by Shift+Insert into the cells
# the saved file holds, taken back by Ctrl+Z, and refused when it does not fit; a column of
# names is pasted into the personnel dialog, and one too long for the list is refused.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans"
mkdir -p "$plans"
names=(Ann Bob Cy Di Ed Fay Gus Hal Ivy Jo)
make_worksheet "$plans/w.QD_" 3 1 05-Mar-1996 2 'Ann=D,N<1,a&b,café' 'Bob=7A-3P,,"q",OFF' \
  'Cy=x y,LATE,Zoë,-' "${names[@]:3}"
cp "$plans/w.QD_" "$WORK/original.QD_"

start_app "$1" "$plans/w.QD_"
close_about
main=$MAIN
[ "$(xdotool getwindowname "$main")" = "DUTYLOOM > w.qd_" ] || fail "the worksheet did not open"

clip() { xclip -o -selection clipboard -t "$1" 2>/dev/null; }
# Waits until the clipboard's text of type $1 is $2.
wait_clip() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(clip "$1" || true)" = "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "the clipboard's $1 is '$(clip "$1" || true)', not '$2'"
    sleep 0.1
  done
}
# Puts text on the clipboard as another program, and waits until the X server says so.
put_clip() {
  printf '%s' "$1" | xclip -i -selection clipboard
  wait_clip text/plain "$(printf '%s' "$1")"
}
# Waits for the message box, closes it and waits until it has gone.
close_message() {
  local box
  box=$(wait_window "^DUTYLOOM$")
  keys "$box" Return
  wait_no_window "^DUTYLOOM$"
}
# Waits until Ctrl+S has written the file again, that is until its bytes changed from $1.
save_over() {
  local before=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  keys "$main" ctrl+s
  while cmp -s "$plans/w.QD_" "$before"; do
    [ $SECONDS -lt $deadline ] || fail "Ctrl+S did not save"
    sleep 0.1
  done
}
# Checks the saved file's cells and names against Python expressions over the original.
check_file() {
  python3 - "$plans/w.QD_" "$WORK/original.QD_" "$1" <<'PY' || fail "the saved file: $2"
import sys
saved, original = (open(p, 'rb').read() for p in sys.argv[1:3])
def names(b):
    count = int(b[96:99])
    return [b[128 + 13 * i + 1:128 + 13 * i + 12].rstrip(b' ') for i in range(count)]
def cell(b, name, day):
    at = 128 + 13 * len(names(b)) + 162 + 120 + (name * 7 + day) * 11
    return b[at:at + 11]
env = dict(saved=saved, original=original, names=names, cell=cell)
ok = eval(sys.argv[3], env)
if not ok:
    print('names', names(saved), file=sys.stderr)
    print('row 3', [cell(saved, 3, d) for d in range(7)], file=sys.stderr)
sys.exit(0 if ok else 1)
PY
}

# --- Paste is offered as soon as another program puts text on the clipboard, with no event of
# the program's own: the paste button (right of the buffer box) shows its black outline.
dy=$(client_dy "$main")
paste_button() { region_has "$main" 400 $((2 + dy)) 430 $((20 + dy)) "0,0,0"; }
paste_button && fail "the paste button shows with nothing to paste"
put_clip "early"
deadline=$((SECONDS + E2E_TIMEOUT))
until paste_button; do
  [ $SECONDS -lt $deadline ] || fail "the paste button did not come with the clipboard's text"
  sleep 0.1
done

# --- Copy out: Ann to Cy by the first four days, tagged by Shift and the arrows.
xdotool windowfocus --sync "$main"
xdotool keydown shift key --delay 30 Right Right Right Down Down
xdotool keyup shift
keys "$main" ctrl+Insert
want_text=$(printf 'D\tN<1\ta&b\tcaf\xc3\xa9\n7A-3P\t\t"""q"""\tOFF\nx y\tLATE\tZo\xc3\xab\t-')
wait_clip text/plain "$want_text"
# Every row ends with LF, the last one too (the shell's $(...) drops it above).
[ "$(clip text/plain | tail -c 1 | od -An -tx1 | tr -d ' ')" = 0a ] || fail "no LF at the end"
clip text/html >"$WORK/clip.html"
python3 - "$WORK/clip.html" <<'PY' || fail "the HTML is not the block's table"
import sys
html = open(sys.argv[1], 'rb').read().decode('utf-8')
want = ('<html><head><meta charset="utf-8"></head><body><table>'
        '<tr><td>D</td><td>N&lt;1</td><td>a&amp;b</td><td>caf\u00e9</td></tr>'
        '<tr><td>7A-3P</td><td></td><td>&quot;q&quot;</td><td>OFF</td></tr>'
        '<tr><td>x y</td><td>LATE</td><td>Zo\u00eb</td><td>-</td></tr>'
        '</table></body></html>')
assert html == want, html
PY
ssconvert -T Gnumeric_stf:stf_csv "$WORK/clip.html" "$WORK/clip.csv" >/dev/null 2>&1 ||
  fail "ssconvert did not read the HTML"
python3 - "$WORK/clip.csv" <<'PY' || fail "Gnumeric reads another sheet: $(cat "$WORK/clip.csv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline='')))
assert rows == [['D', 'N<1', 'a&b', 'caf\u00e9'], ['7A-3P', '', '"q"', 'OFF'],
                ['x y', 'LATE', 'Zo\u00eb', '-']], rows
PY

# --- Paste in: a grid from elsewhere with a quoted field, an e acute and a 14-character text,
# pasted at Di (the fourth name), day 2. Its long text is cut, and a message says so.
put_clip "$(printf '"say ""hi"""\tcaf\xc3\xa9\tABCDEFGHIJKLMN\r\nx\t\tZo\xc3\xab\r\n')"
keys "$main" ctrl+Home ctrl+Prior Down Down Down Right shift+Insert
close_message
cp "$plans/w.QD_" "$WORK/before.QD_"
save_over "$WORK/before.QD_"
check_file "[cell(saved, 3, d) for d in range(1, 4)] == [b'say \"hi\"   ', b'caf\\xe9       ', \
b'ABCDEFGHIJK'] and [cell(saved, 4, d) for d in range(1, 4)] == [b'x          ', b' ' * 11, \
b'Zo\\xeb        '] and cell(saved, 3, 0) == b' ' * 11 and cell(saved, 3, 4) == b' ' * 11 \
and cell(saved, 0, 3) == b'caf\\xe9       '" "the pasted cells are not there"

# Ctrl+Z takes the paste back, in one step.
keys "$main" ctrl+z
cp "$plans/w.QD_" "$WORK/before.QD_"
save_over "$WORK/before.QD_"
check_file "saved[:19] == original[:19] and saved[30:] == original[30:]" \
  "Ctrl+Z did not take the paste back"

# A grid of 14 rows pasted at Bob, with 9 names from there on, is refused and changes nothing.
put_clip "$(for i in $(seq 14); do printf 'R%d\tS\n' "$i"; done)"
keys "$main" ctrl+Home ctrl+Prior Down shift+Insert
close_message
# The save after the refusal writes the same bytes again, so the file's time tells it happened.
stamp=$(stat -c %.9Y "$plans/w.QD_")
keys "$main" ctrl+s
deadline=$((SECONDS + E2E_TIMEOUT))
while [ "$(stat -c %.9Y "$plans/w.QD_")" = "$stamp" ]; do
  [ $SECONDS -lt $deadline ] || fail "Ctrl+S did not save after the refusal"
  sleep 0.1
done
check_file "saved[:19] == original[:19] and saved[30:] == original[30:]" \
  "the refused paste changed the worksheet"

# --- Names in: ten names pasted at the third slot of the personnel dialog land there in order.
ten=(Kim Lou Max Ned Ola Pia Quin Rex Sol Tamara-Lee-Jones)
put_clip "$(printf '%s\n' "${ten[@]}")"
keys "$main" alt+s p
personnel=$(wait_window "^PERSONNEL$")
keys "$personnel" Down Down shift+Insert
# 130 names are refused: the list would pass 128.
put_clip "$(for i in $(seq 130); do printf 'N%d\n' "$i"; done)"
keys "$personnel" shift+Insert
close_message
keys "$personnel" alt+q
wait_no_window "^PERSONNEL$"
cp "$plans/w.QD_" "$WORK/before.QD_"
save_over "$WORK/before.QD_"
check_file "names(saved) == [b'Ann', b'Bob', b'Kim', b'Lou', b'Max', b'Ned', b'Ola', b'Pia', \
b'Quin', b'Rex', b'Sol', b'Tamara-Lee-', b'Cy', b'Di', b'Ed', b'Fay', b'Gus', b'Hal', b'Ivy', \
b'Jo'] and cell(saved, 12, 2) == b'Zo\\xeb        '" "the pasted names are not in place"

keys "$main" alt+f x
wait_exit
echo "clipboard: ok"
