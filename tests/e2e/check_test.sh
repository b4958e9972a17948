# The roster check as the real program runs it in batch mode: a roster with three known
# breaches prints the three lines and exits 4, a clean one prints nothing and exits 0, and the
# check beside another output makes both.
source "$E2E_LIB"
e2e_setup
app=$1
batch() { env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@"; }

mkdir -p "$WORK/w" "$XDG_CONFIG_HOME/dutyloom"
cd "$WORK/w"
settings="$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini"
# The ward allows 12-hour shifts only, and one rule does not read.
printf '[Shift codes]\r\nE=7A-3P\r\nL=3P-11P\r\nN=23:00-07:00,30\r\nAL=7A-3P,leave\r\nOFF=off\r\n\r\n[Roster check]\r\nMaxShiftHours=12\r\nMaxDaysInRow=six\r\n' \
  >"$settings"
settings_before=$(sha256sum "$settings")

# 05-Jan-2027 is a Tuesday. Adams has a late shift 10 hours after a night; Baker five nights in
# a row with 48 hours' rest after them; Clark a 12:30 shift. Dunn is kept within every rule by
# leave and off codes, and the label row between them is no person.
make_worksheet breaches.QD_ 3 2 05-Jan-2027 2 \
  'ADAMS=N,5P-11P,,,E,E' \
  '~WARD 7' \
  'BAKER=N,N,N,N,N,,,7A-3P' \
  'CLARK=,,7A-7:30P' \
  'DUNN=E,E,AL,AL,E,E,OFF,L,L,,L'
worksheet_before=$(sha256sum breaches.QD_)
batch --check breaches.QD_ >"$WORK/out" 2>"$WORK/err" && code=0 || code=$?
[ "$code" = 4 ] || fail "--check exited with $code: $(cat "$WORK/err")"
[ "$(cat "$WORK/err")" = "dutyloom: check rule not read, default kept: MaxDaysInRow=six" ] ||
  fail "--check said: $(cat "$WORK/err")"
want='ADAMS 05-Jan-2027 to 06-Jan-2027: rest 10:00 h, 1:00 h short of 11:00 h
BAKER 05-Jan-2027 to 09-Jan-2027: 5 nights in a row, 1 over 4
CLARK 07-Jan-2027: shift 12:30 h, 0:30 h over 12:00 h'
[ "$(cat "$WORK/out")" = "$want" ] || fail "--check printed: $(cat "$WORK/out")"
[ "$(sha256sum breaches.QD_)" = "$worksheet_before" ] || fail "the worksheet was written"
[ "$(sha256sum "$settings")" = "$settings_before" ] || fail "the settings were written"

# --- A clean roster: no line, exit 0, and the other output made as well.
make_worksheet clean.QD_ 3 1 05-Jan-2027 2 'ADAMS=E,E,,L,L' 'DUNN=N,N,,,E'
batch --hours hours.csv --check clean.QD_ >"$WORK/out" 2>/dev/null && code=0 || code=$?
[ "$code" = 0 ] || fail "--check of a clean roster exited with $code: $(cat "$WORK/out")"
[ ! -s "$WORK/out" ] || fail "--check of a clean roster printed: $(cat "$WORK/out")"
[ -s hours.csv ] || fail "--hours beside --check made no file"

# --- With another output: both are made, and a cell that does not read is listed, so that
# the roster is not reported as clean.
make_worksheet unread.QD_ 3 1 05-Jan-2027 2 'ADAMS=E,TRAINING,E'
batch --check --csv unread.csv unread.QD_ >"$WORK/out" 2>/dev/null && code=0 || code=$?
[ "$code" = 4 ] || fail "--check with a cell not read exited with $code"
[ "$(cat "$WORK/out")" = 'ADAMS 06-Jan-2027: not checked, "TRAINING"' ] ||
  fail "--check printed: $(cat "$WORK/out")"
grep -q TRAINING unread.csv || fail "--csv beside --check made no table"

# --- An output that fails is the exit status; the check's lines are printed all the same.
batch --check --csv nowhere/o.csv breaches.QD_ >"$WORK/out" 2>/dev/null && code=0 || code=$?
[ "$code" = 1 ] || fail "a failed output beside --check exited with $code"
[ "$(wc -l <"$WORK/out")" = 3 ] || fail "the check beside a failed output printed: $(cat "$WORK/out")"

# --- --help documents it.
"$app" --help | grep -q -- '--check' || fail "--help does not name --check"

echo "check: ok"
