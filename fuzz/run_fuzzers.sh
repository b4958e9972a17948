#!/bin/sh
# Runs every fuzz target of a fuzzing build for FUZZ_SECONDS (60 unless set) over its corpus:
# the seeds in fuzz/corpus/<name>/ and the inputs found so far in <build>/corpus/<name>/, where
# new ones go. The first target that finds a fault ends the run with its failing status; the
# input that found it is under <build>/artifacts/<name>/.
# Usage: run_fuzzers.sh <build directory> <seed corpus directory>
set -u
build=$1
seeds=$2
seconds=${FUZZ_SECONDS:-60}
ran=0
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  "$target" -max_len=131072 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name/" "$build/corpus/$name" "$seeds/$name"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$name found a fault (status $status); the input is under $build/artifacts/$name/" >&2
    exit "$status"
  fi
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz targets in $build/bin" >&2
  exit 1
fi
echo "$ran fuzz targets ran for $seconds seconds each and found nothing"
