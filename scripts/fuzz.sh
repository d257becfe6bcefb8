#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": Clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each of them for a while on its corpus, all at once, then says for each
# how many inputs it ran and what it found.
#
#   scripts/fuzz.sh [seconds] [target...]     default 30 seconds, every target
#
# The seeds are fuzz/corpus/<target>/; what a run adds to them is kept in
# build/fuzz/corpus/<target>/, so a later run goes on from there. An input that crashes, trips
# a sanitizer or breaks a target's property is left in build/fuzz/findings/<target>/ and the
# script fails; run it again with `build/fuzz/fuzz/fuzz_<target> <file>`.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings tone_listing port_names gs_data_set input_events favorites)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The settings target saves a file twice an input, each save flushed to the disk: in memory
# it runs some thirty times as many inputs.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

work=build/fuzz
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/corpus/$t" "$work/findings/$t" "$work/logs"
  # New inputs go to the first folder; the seeds in the tree are only read.
  "$work/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$t/" "$work/corpus/$t" "fuzz/corpus/$t" \
    >"$work/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  log="$work/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  kept=$(find "$work/corpus/$t" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $t: ${runs:-?} inputs in ${took:-?} s, corpus $kept, nothing found"
  else
    failed=1
    echo "fuzz $t: FAILED (exit $status) after ${runs:-?} inputs; the input is in $work/findings/$t/"
    grep -E 'ERROR|property broken|runtime error|deadly signal|Test unit written' "$log" | head -n 10 || true
  fi
done
exit $failed
