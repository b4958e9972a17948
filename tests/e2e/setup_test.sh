# The installer end to end: the distribution is assembled from the test build's programs, setup
# runs from it under a temporary home, asks for a directory with a space in it, makes it, copies
# every file byte for byte and registers the program in the desktop's menu, whose own parser
# finds it and whose launcher starts the installed scheduler; the entry's icon is found by the
# theme's look-up, its window class is the window's, and a worksheet is of the scheduler's type
# and opens in it, and ~/.local/bin/dutyloom runs it; setup --remove then takes all of that away
# again, and only that. Closed within its first second, setup installs nothing.
source "$E2E_LIB"
e2e_setup
here=$(dirname "$E2E_LIB")
dist="$WORK/dist"
bash "$here/../../tools/assemble_dist.sh" "$(dirname "$1")" "$dist" >/dev/null ||
  fail "the distribution could not be assembled"
caption="^SETUP Duty Roster Scheduler$"
entry="$XDG_DATA_HOME/applications/dutyloom-DUTYLOOM-dutyloom.desktop"

# Closed before its timer: under a clock that runs fifty times slower, the second lasts long
# enough for the close to come first even on a loaded machine.
lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$lib" ] || fail "libfaketime is not installed"
start_app env ASAN_OPTIONS="${ASAN_OPTIONS}:verify_asan_link_order=0" LD_PRELOAD="$lib" \
  FAKETIME="+0 x0.02" "$dist/setup"
window=$(wait_window "$caption")
/usr/bin/python3 "$here/close_window.py" "$window" || fail "could not close the window"
wait_exit
xdotool search --onlyvisible --name "^DIRECTORY or FOLDER$" >/dev/null 2>&1 &&
  fail "the directory dialog came up after the window was closed"
[ ! -e "$HOME/Duty Loom" ] && [ ! -e "$HOME/dutyloom" ] || fail "files were installed"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "menu files were written: $(ls -R "$XDG_DATA_HOME")"
echo "setup: closed early, nothing installed"

# Setup's own command line: usage on --help, and without a display a word and status 1.
"$dist/setup" --help | grep -q '^Usage: setup' || fail "setup --help printed no usage"
"$dist/setup" --help | grep -q -- '--remove DIR' || fail "setup --help does not name --remove"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY "$dist/setup" >"$WORK/nodisplay.log" 2>&1 || code=$?
[ "$code" = 1 ] && grep -q 'no display' "$WORK/nodisplay.log" ||
  fail "without a display setup gave status $code and '$(cat "$WORK/nodisplay.log")'"

# A copy slowed down by the test hook, into a directory typed and made by keyboard.
slow_install() {
  start_app env DUTYLOOM_SETUP_TICK_MS=200 "$dist/setup"
  window=$(wait_window "$caption")
  dialog=$(wait_window "^DIRECTORY or FOLDER$")
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 30 ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key --delay 30 Return
  question=$(wait_window "^Question$")
  keys "$question" Return
  # The copy is under way once its temporary file is there.
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until ls -A "$2" 2>/dev/null | grep -q '\.tmp$'; do
    [ $SECONDS -lt $deadline ] || fail "the copy into $2 did not start"
    sleep 0.05
  done
}
no_temporary_files() {
  ! ls -A "$1" | grep -q '\.tmp$' || fail "a temporary file was left in $1: $(ls -A "$1")"
  [ ! -e "$1/dutyloom" ] || fail "a stopped copy left $1/dutyloom"
  [ ! -e "$XDG_DATA_HOME/applications" ] || fail "a stopped installation made menu entries"
}

# While it copies, the window is painted again after it was covered (hidden and shown here, as
# there is no window manager), and the close box asks; Yes stops the copy.
slow_install "~/slow" "$HOME/slow"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_region_has "$window" 5 5 20 20 "0,255,255" "the window was not painted again while copying"
/usr/bin/python3 "$here/close_window.py" "$window" || fail "could not close the window"
question=$(wait_window "^Question$")
keys "$question" y
stopped=$(wait_window "^SETUP$")
keys "$stopped" Return
wait_exit
no_temporary_files "$HOME/slow"
echo "setup: a slowed copy repaints, asks at the close box and stops cleanly"

# A termination signal during the copy stops it the same way, without a temporary file.
slow_install "~/killed" "$HOME/killed"
kill -TERM "$APP_PID"
wait_exit
no_temporary_files "$HOME/killed"
echo "setup: a terminated copy leaves no temporary file"

# An entry of the naming from before entries carried their group, for the program about to be
# installed, gives way to the new one.
target="$HOME/Duty Loom/apps"
mkdir -p "$XDG_DATA_HOME/applications"
printf '[Desktop Entry]\nType=Application\nName=Old\nExec="%s"\nCategories=X-dutyloom-DUTYLOOM;\n' \
  "$target/dutyloom" >"$XDG_DATA_HOME/applications/dutyloom-dutyloom.desktop"

# The installation, by keyboard: the proposed directory replaced, Enter for OK and Enter for the
# question's default, Yes.
start_app "$dist/setup"
window=$(wait_window "$caption")
[ "$(pixel "$window" 10 10)" = "0,255,255" ] || wait_region_has "$window" 5 5 20 20 "0,255,255" \
  "the setup window is not cyan"
dialog=$(wait_window "^DIRECTORY or FOLDER$")
xdotool windowfocus --sync "$dialog"
xdotool key --delay 30 ctrl+a
xdotool type --delay 10 "~/Duty Loom/apps"
xdotool key --delay 30 Return
question=$(wait_window "^Question$")
keys "$question" Return
installed=$(wait_window "^SETUP$")
keys "$installed" Return
wait_exit
[ -d "$target" ] || fail "no directory $target"
[ ! -e "$XDG_DATA_HOME/applications/dutyloom-dutyloom.desktop" ] ||
  fail "the entry of the old naming was left"
count=$(sed -n 's/^no_files=//p' "$dist/SETUP.inf")
[ "$count" -ge 1 ] || fail "the script lists no files"
for ((k = 0; k < count; ++k)); do
  name=$(sed -n "s/^$k=//p" "$dist/SETUP.inf" | tail -n 1)
  cmp -s "$dist/$name" "$target/$name" || fail "$name was not copied byte for byte"
  if [ -x "$dist/$name" ]; then [ -x "$target/$name" ] || fail "$name lost its execute bit"; fi
done
[ ! -e "$target/setup" ] && [ ! -e "$target/SETUP.inf" ] || fail "setup copied itself"
ls -A "$target" | grep -q '\.tmp$' && fail "a temporary file was left behind"
echo "setup: $count file(s) installed"

# The desktop's menu parser, with a root menu of its own that takes the merged menus in.
mkdir -p "$WORK/xdg-config/menus" "$WORK/xdg-data"
cat >"$WORK/xdg-config/menus/applications.menu" <<'MENU'
<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu>
  <Name>Applications</Name>
  <DefaultAppDirs/>
  <DefaultDirectoryDirs/>
  <DefaultMergeDirs/>
</Menu>
MENU
menu_items() {
  XDG_CONFIG_DIRS="$WORK/xdg-config" XDG_DATA_DIRS="$WORK/xdg-data" /usr/bin/python3 - <<'PY'
import xdg.Menu
for menu in xdg.Menu.parse().getEntries():
    if isinstance(menu, xdg.Menu.Menu) and menu.getName() == "DUTYLOOM":
        for item in menu.getEntries():
            if isinstance(item, xdg.Menu.MenuEntry):
                print(item.DesktopFileID + "|" + item.DesktopEntry.getName() + "|" +
                      item.DesktopEntry.getExec())
PY
}
found=$(menu_items) || fail "the menu parser failed"
want="dutyloom-DUTYLOOM-dutyloom.desktop|Duty Roster Scheduler|\"$target/dutyloom\" %f"
[ "$found" = "$want" ] || fail "the menu holds '$found', not '$want'"
report=$(desktop-file-validate "$entry" \
  "$XDG_DATA_HOME/desktop-directories/dutyloom-DUTYLOOM.directory" 2>&1) ||
  fail "the menu files are not valid: $report"
[ -z "$report" ] || fail "the desktop's checker has something to say: $report"
echo "setup: the menu shows the group and its item"

# The entry's icon is the scheduler's own, found by the icon theme's look-up.
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "dutyloom-DUTYLOOM-dutyloom" ] || fail "the entry names the icon '$icon'"
for size in 48 ""; do
  path=$(XDG_DATA_DIRS=/usr/share ICON="$icon" SIZE="$size" /usr/bin/python3 - <<'PY'
import os, xdg.IconTheme
size = int(os.environ["SIZE"]) if os.environ["SIZE"] else None
extensions = ["png"] if size else ["svg"]
print(xdg.IconTheme.getIconPath(os.environ["ICON"], size, "hicolor", extensions) or "")
PY
  ) || fail "the icon look-up failed"
  case "$size" in
    48) cmp -s "$path" "$dist/desktop/dutyloom.png" || fail "the 48 px icon found is '$path'" ;;
    *) cmp -s "$path" "$dist/desktop/dutyloom.svg" || fail "the scalable icon found is '$path'" ;;
  esac
done
echo "setup: the theme finds the icon"

# A worksheet is of the scheduler's type, by its name and by its first bytes, and the type's
# default is the entry.
make_worksheet "$WORK/ward.QD_" 1 1 05-Mar-1996 1 "Ann=D"
cp "$WORK/ward.QD_" "$WORK/unnamed"
for file in "$WORK/ward.QD_" "$WORK/unnamed"; do
  type=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = application/x-dutyloom-worksheet ] || fail "$file is of the type '$type'"
done
# Taken whole first: grep -q ending early would fail the pipe while gio still writes.
mime=$(gio mime application/x-dutyloom-worksheet)
grep -qx <<<"$mime" \
  "Default application for .application/x-dutyloom-worksheet.: dutyloom-DUTYLOOM-dutyloom.desktop" ||
  fail "the type's default is not the entry: $mime"
# And as the desktop's own tools answer a file manager: the type by name and by content, the
# default application the entry.
for file in "$WORK/ward.QD_" "$WORK/unnamed"; do
  type=$(xdg-mime query filetype "$file" 2>&1) || fail "xdg-mime query filetype: $type"
  [ "$type" = application/x-dutyloom-worksheet ] || fail "xdg-mime says $file is '$type'"
done
default=$(xdg-mime query default application/x-dutyloom-worksheet 2>&1) ||
  fail "xdg-mime query default: $default"
[ "$default" = dutyloom-DUTYLOOM-dutyloom.desktop ] || fail "xdg-mime's default is '$default'"
echo "setup: worksheets are the scheduler's type"

# The scheduler is a command in the user's own folder.
[ "$(readlink "$HOME/.local/bin/dutyloom")" = "$target/dutyloom" ] ||
  fail "~/.local/bin/dutyloom is '$(readlink "$HOME/.local/bin/dutyloom")'"
version=$("$HOME/.local/bin/dutyloom" --version 2>&1) || fail "the command failed: $version"
[ "$version" = "5.07" ] || fail "the command's --version is '$version'"
echo "setup: ~/.local/bin/dutyloom runs the installed scheduler"

# Waits for a window named $1 of a program the desktop started (not the test), sets STARTED to
# it and APP_PID to its process, and checks that the process runs the installed program; $2 says
# what started it.
wait_started() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  STARTED=
  while [ -z "$STARTED" ]; do
    [ $SECONDS -lt $deadline ] || fail "$2: no window '$1'"
    STARTED=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$STARTED" ] || sleep 0.1
  done
  APP_PID=$(xdotool getwindowpid "$STARTED")
  [ "$(readlink "/proc/$APP_PID/exe")" = "$target/dutyloom" ] ||
    fail "$2: the program is $(readlink "/proc/$APP_PID/exe")"
}
# Ends the program the desktop started from its main window $1, waiting until its process is
# gone.
exit_started() {
  keys "$1" alt+f x
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "$2: the program did not end"
    sleep 0.1
  done
  APP_PID=
}

# The desktop's launcher starts the installed program.
gio launch "$entry" >"$WORK/gio.log" 2>&1 || fail "gio launch failed: $(cat "$WORK/gio.log")"
wait_started "^About DUTYLOOM$" "gio launch"
about=$STARTED
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
# The entry's window class is the one the scheduler's window carries.
class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] && [ "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$class" ] ||
  fail "the entry's StartupWMClass is not the window's class '$class'"
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
exit_started "$main" "gio launch"

# A worksheet opened from the file manager's side starts the scheduler with it loaded.
gio open "$WORK/ward.QD_" >"$WORK/gio.log" 2>&1 || fail "gio open failed: $(cat "$WORK/gio.log")"
wait_started "^DUTYLOOM > ward.qd_$" "gio open"
main=$STARTED
about=$(wait_window "^About DUTYLOOM$")
keys "$about" Escape
wait_no_window "^About DUTYLOOM$"
exit_started "$main" "gio open"
echo "setup: a worksheet opened by type starts the scheduler with it"

# The record in the destination lists every file and link the installation wrote, and each is
# there.
record="$target/SETUP.manifest"
[ -s "$record" ] || fail "no record $record"
recorded=$(tail -n +2 "$record" | awk -F'\t' '{ print $NF }')
for path in "$target/dutyloom" "$target/desktop/dutyloom.svg" "$entry" "$HOME/.local/bin/dutyloom" \
  "$XDG_DATA_HOME/desktop-directories/dutyloom-DUTYLOOM.directory" \
  "$XDG_CONFIG_HOME/menus/applications-merged/dutyloom-DUTYLOOM.menu" \
  "$XDG_DATA_HOME/icons/hicolor/48x48/apps/dutyloom-DUTYLOOM-dutyloom.png" \
  "$XDG_DATA_HOME/icons/hicolor/scalable/apps/dutyloom-DUTYLOOM-dutyloom.svg" \
  "$XDG_DATA_HOME/mime/packages/dutyloom-DUTYLOOM-dutyloom.xml"; do
  grep -qxF "$path" <<<"$recorded" || fail "the record does not list $path"
done
while IFS= read -r path; do
  [ -e "$path" ] || fail "the record lists $path, which is not there"
done <<<"$recorded"
[ "$(wc -l <<<"$recorded")" -eq $((count + 7)) ] ||
  fail "the record lists $(wc -l <<<"$recorded") paths for $count files: $recorded"

# setup --remove asks first; No leaves everything.
echo "the user's own" >"$target/notes.txt"
start_app "$dist/setup" --remove "$target"
question=$(wait_window "^Question$")
keys "$question" n
wait_exit
[ -s "$record" ] && [ -e "$entry" ] && [ -e "$target/dutyloom" ] || fail "No removed something"

# Yes removes exactly what the record lists: the file the user added stays, with the folder
# that holds it, the group leaves the menu, and worksheets are no longer the scheduler's type.
start_app "$dist/setup" --remove "$target"
question=$(wait_window "^Question$")
keys "$question" y
removed=$(wait_window "^SETUP$")
keys "$removed" Return
wait_exit
while IFS= read -r path; do
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path was not removed"
done <<<"$recorded"
[ ! -e "$record" ] || fail "the record was left"
[ "$(ls -A "$target")" = notes.txt ] || fail "the folder holds $(ls -A "$target")"
[ "$(cat "$target/notes.txt")" = "the user's own" ] || fail "the user's file was changed"
found=$(menu_items) || fail "the menu parser failed after the removal"
[ -z "$found" ] || fail "the menu still holds '$found'"
for file in "$WORK/ward.QD_" "$WORK/unnamed"; do
  type=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" != application/x-dutyloom-worksheet ] || fail "$file is still of the type"
done
! gio mime application/x-dutyloom-worksheet 2>/dev/null | grep -q dutyloom-DUTYLOOM ||
  fail "the type still names the entry: $(gio mime application/x-dutyloom-worksheet)"
echo "setup: --remove took what the record lists and left the user's file"
echo "setup: ok"
