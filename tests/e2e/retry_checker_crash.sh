#!/usr/bin/env bash
# Runs one end-to-end test. The leak checker of the sanitizer build stops the program to scan
# it, and on a machine whose every CPU is busy that scan itself sometimes crashes ("Tracer caught
# signal", "LeakSanitizer has encountered a fatal error") before it has looked at anything: the
# check did not run, rather than found a leak. Only then is the test run a second time; any other
# failure, and a second crash of the checker, fails the test.
set -uo pipefail
script=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT
bash "$script" "$@" >"$output" 2>&1
status=$?
cat "$output"
if [ $status -ne 0 ] && grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
   grep -q 'Tracer caught signal' "$output"; then
  echo "-- the leak checker itself crashed; running the test once more"
  bash "$script" "$@"
  status=$?
fi
exit $status
