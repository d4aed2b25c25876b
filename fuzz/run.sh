#!/usr/bin/env bash
# Replays one harness's seed corpus and regressions, then fuzzes it for a while, and prints the
# figure. Exits 1 on any crash, leak or hang (the input is kept in the work folder), 77 when the
# harness is not built.
#   fuzz/run.sh <harness binary> <seconds> <work folder> [fresh]
# "fresh" starts from the seeds alone (the test command, so its time goes to fuzzing, not to
# replaying what earlier runs collected); otherwise the work folder's corpus grows run by run.
set -uo pipefail

binary=$1
seconds=$2
work=$3
fresh=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
name=$(basename "$binary")
name=${name#fuzz_}

if [ ! -x "$binary" ]; then
  echo "$binary is not built: scripts/build-fuzz.sh builds it (scripts/test.sh runs that)"
  exit 77
fi

# Seeds: hand-made files, the shipped files the harness reads, and every input that once failed.
seeds=()
for dir in "$here/corpus/$name" "$here/regressions/$name"; do
  [ -d "$dir" ] && seeds+=("$dir")
done
case $name in
  level_file) seeds+=("$root/data") ;;
esac

if [ "$fresh" = fresh ]; then rm -rf "$work"; fi
mkdir -p "$work/corpus"
# 256 KB inputs reach the depth and size limits of every reader.
options=(-max_len=262144 -timeout=10 -rss_limit_mb=2048 -dict="$here/$name.dict"
         -artifact_prefix="$work/" -print_final_stats=1)

# The figure from a libFuzzer log: crashes, leaks, hangs (0 or 1 each: libFuzzer stops at the first).
count() { grep -c -E "$1" "$2" || true; }
report() {
  local log=$1
  crashes=$(count 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer: (deadly signal|out-of-memory|fuzz target exited))|runtime error:' "$log")
  leaks=$(count 'ERROR: LeakSanitizer' "$log")
  hangs=$(count 'ERROR: libFuzzer: timeout' "$log")
}
fail() {
  echo "gate: fuzz $name: $1: $crashes crashes, $leaks leaks, $hangs hangs"
  tail -n 60 "$2"
  ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
  exit 1
}

"$binary" "${options[@]}" -runs=0 "${seeds[@]}" "$work/corpus" > "$work/replay.log" 2>&1
status=$?
report "$work/replay.log"
replayed=$(grep -o -E '^#[0-9]+[[:space:]]+INITED' "$work/replay.log" | grep -o -E '[0-9]+' | head -n 1)
[ $status -eq 0 ] || fail "replaying the corpus failed" "$work/replay.log"

"$binary" "${options[@]}" -max_total_time="$seconds" "$work/corpus" "${seeds[@]}" > "$work/fuzz.log" 2>&1
status=$?
report "$work/fuzz.log"
runs=$(grep -o -E 'stat::number_of_executed_units: [0-9]+' "$work/fuzz.log" | grep -o -E '[0-9]+$')
[ $status -eq 0 ] || fail "fuzzing failed" "$work/fuzz.log"

echo "gate: fuzz $name: replayed ${replayed:-0} inputs, then ${runs:-0} runs in $seconds s: $crashes crashes, $leaks leaks, $hangs hangs"
