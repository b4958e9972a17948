# Tagging a whole row by keys in the real program, on a four-week roster whose window shows only
# part of it: Shift+End still tags to the last day on screen, so its copy pasted into Bob's row
# brings only those days; Ctrl+Shift+End tags to the roster's last day, so its cut pasted into
# Cy's row moves all 28 cells. The saved file holds the result.
source "$E2E_LIB"
e2e_setup
ward="$WORK/ward.QD_"
cells=$(printf 'A%d,' $(seq 28))
make_worksheet "$ward" 3 4 05-Mar-1996 2 "Ann=${cells%,}" "Bob" "Cy"

start_app "$1"
close_about
keys "$MAIN" alt+f o
choose_file "$(wait_window "^Load Work Sheet$")" "$ward"
main=$(wait_window "^DUTYLOOM > ward.qd_$")
# The grid shows before the keys go to it.
: "$(client_dy "$main")"

keys "$main" shift+End ctrl+Insert Down shift+Insert
keys "$main" Up ctrl+shift+End shift+Delete Down Down shift+Insert ctrl+s

# Waits until the saved rows are as the keys leave them.
deadline=$((SECONDS + E2E_TIMEOUT))
until python3 - "$ward" <<'PY' 2>"$WORK/why"
import sys
data = open(sys.argv[1], 'rb').read()
rows = 128 + 13 * 3 + 162 + 120
row = lambda n: [data[rows + 308 * n + 11 * d:rows + 308 * n + 11 * d + 11].rstrip()
                 for d in range(28)]
want = [b'A%d' % (d + 1) for d in range(28)]
ann, bob, cy = row(0), row(1), row(2)
assert ann == [b''] * 28, ('Ann keeps cells after the cut', ann)
assert cy == want, ('Cy did not get all 28 days', cy)
shown = bob.index(b'') if b'' in bob else 28
assert 0 < shown < 28, ('Shift+End copied', shown, 'days')
assert bob == want[:shown] + [b''] * (28 - shown), bob
PY
do
  [ $SECONDS -lt $deadline ] || fail "$(tail -n 1 "$WORK/why")"
  sleep 0.1
done

keys "$main" alt+f x
wait_exit
echo "tag roster: ok"
