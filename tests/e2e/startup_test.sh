# The real program starts, shows its About box once, has its caption, and ends through File, Exit.
source "$E2E_LIB"
e2e_setup
start_app "$1"

about=$(wait_window "^About DUTYLOOM$")
main=$(wait_window "^DUTYLOOM > untitled.qd_$")
[ "$(caption "$main")" = "DUTYLOOM > untitled.qd_" ] || fail "caption is '$(caption "$main")'"
[ "$(caption "$about")" = "About DUTYLOOM" ] || fail "About caption is '$(caption "$about")'"
keys "$about" Return
wait_no_window "^About DUTYLOOM$"

# The About box does not come back by itself.
sleep_until=$((SECONDS + 2))
while [ $SECONDS -lt $sleep_until ]; do
  if xdotool search --onlyvisible --name "^About DUTYLOOM$" >/dev/null 2>&1; then
    fail "the About box came back"
  fi
  sleep 0.2
done

keys "$main" alt+f x
wait_exit
echo "startup: ok"
