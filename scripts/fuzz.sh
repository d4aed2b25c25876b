#!/usr/bin/env bash
# Fuzzes every harness for longer than the test run does (default 600 s each); new inputs collect
# in build/fuzz/work/<harness>/corpus and are replayed by later runs, findings are kept beside it.
#   scripts/fuzz.sh [seconds per harness]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
./scripts/install-deps.sh
./scripts/build-fuzz.sh
status=0
for harness in build/fuzz/fuzz_*; do
  [ -x "$harness" ] || continue
  name=$(basename "$harness")
  fuzz/run.sh "$harness" "$seconds" "build/fuzz/work/${name#fuzz_}" || status=1
done
exit $status
