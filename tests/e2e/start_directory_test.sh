# Where the real program's file dialogs start: at home when no worksheet was opened or saved
# yet (not in the directory the program was started from), in the loaded worksheet's directory
# while there is one, and after a save elsewhere, on the next start, in that directory. Each
# step types a bare name, which the dialog finds only in the directory it started in: in any
# other, the dialog stays up and the worksheet's caption never comes.
source "$E2E_LIB"
e2e_setup
plans="$WORK/plans" elsewhere="$WORK/elsewhere" started="$WORK/started"
mkdir -p "$plans" "$elsewhere" "$started"
make_worksheet "$HOME/first.QD_" 3 1 01-Mar-2027 1 "AT HOME"
make_worksheet "$plans/june.QD_" 3 1 01-Mar-2027 1 "IN JUNE"
make_worksheet "$plans/july.QD_" 3 1 01-Mar-2027 1 "IN JULY"

# Opens the file the dialog shows under a bare name, and waits for the worksheet's caption.
open_bare() {
  local name=$1 caption=$2
  keys "$MAIN" alt+f o
  dialog=$(wait_window "^Load Work Sheet$")
  choose_file "$dialog" "$name"
  wait_no_window "^Load Work Sheet$"
  MAIN=$(wait_window "^DUTYLOOM > $caption$")
}

cd "$started"
start_app "$1"
close_about
# No worksheet yet: the dialog starts at home, where first.QD_ is.
open_bare first.QD_ first.qd_
# A worksheet from plans is loaded: the dialog starts there, where july.QD_ is.
keys "$MAIN" alt+f o
dialog=$(wait_window "^Load Work Sheet$")
choose_file "$dialog" "$plans/june.QD_"
MAIN=$(wait_window "^DUTYLOOM > june.qd_$")
open_bare july.QD_ july.qd_

# Saved elsewhere, then a fresh start.
keys "$MAIN" alt+f a
dialog=$(wait_window "^Save Work Sheet As$")
choose_file "$dialog" "$elsewhere/kept"
wait_no_window "^Save Work Sheet As$"
wait_file "$elsewhere/kept.QD_"
MAIN=$(wait_window "^DUTYLOOM > kept.qd_$")
keys "$MAIN" alt+f x
wait_exit
grep -qx "last_worksheet_dir=$elsewhere" "$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini" ||
  fail "the settings do not keep the directory: $(cat "$XDG_CONFIG_HOME/dutyloom/DUTYLOOM.ini")"

start_app "$1"
close_about
open_bare kept.QD_ kept.qd_
keys "$MAIN" alt+f x
wait_exit
echo "start directory: ok"
