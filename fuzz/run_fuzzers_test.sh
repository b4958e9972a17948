#!/bin/sh
# The fuzzing run over stand-in targets: it stops with a failing status at the first target that
# finds a fault, runs no target after it, and has libFuzzer put the input under the build.
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin" "$work/seeds"
# A target that finds nothing, one that crashes the way libFuzzer does, and one after them.
cat > "$work/build/bin/fuzz_a" <<'TARGET'
#!/bin/sh
echo "$@" > "$(dirname "$0")/../a.args"
TARGET
cat > "$work/build/bin/fuzz_b" <<'TARGET'
#!/bin/sh
for arg; do case $arg in -artifact_prefix=*) prefix=${arg#-artifact_prefix=} ;; esac; done
echo planted > "${prefix}crash-0001"
exit 77
TARGET
cat > "$work/build/bin/fuzz_c" <<'TARGET'
#!/bin/sh
touch "$(dirname "$0")/../c.ran"
TARGET
chmod +x "$work/build/bin/"fuzz_*
fail() {
  echo "FAIL: $1" >&2
  exit 1
}

FUZZ_SECONDS=7 sh "$runner" "$work/build" "$work/seeds" > "$work/out" 2>&1
status=$?
[ "$status" -eq 77 ] || fail "the run ended with status $status, not the crashing target's 77"
[ ! -e "$work/build/c.ran" ] || fail "a target after the crash still ran"
[ -f "$work/build/artifacts/b/crash-0001" ] || fail "the crash input is not under the build"
grep -q -- "-max_total_time=7 " "$work/build/a.args" || fail "FUZZ_SECONDS was not passed on"
grep -q -- "$work/build/corpus/a $work/seeds/a" "$work/build/a.args" || fail "corpus directories"
grep -q "fuzz_b found a fault" "$work/out" || fail "the run did not name the target"

rm "$work/build/bin/fuzz_b"
sh "$runner" "$work/build" "$work/seeds" > "$work/out" 2>&1 || fail "a clean run failed"
[ -e "$work/build/c.ran" ] || fail "a clean run skipped a target"
rm "$work/build/bin/"fuzz_*
if sh "$runner" "$work/build" "$work/seeds" > "$work/out" 2>&1; then
  fail "a build without targets passed"
fi
echo "ok"
