#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh             the normal build (build/default), benchmarks' allocation gates included
#   scripts/test.sh --sanitize  the same tests under AddressSanitizer, UBSan and LeakSanitizer (build/sanitize)
# The normal run also builds the libFuzzer harnesses with clang (build/fuzz) and fuzzes each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
case "${1:-}" in
  "") ;;
  --sanitize) preset=sanitize ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
# The fuzz harnesses: clang, their own build folder, run by the normal build's tests only.
if [ "$preset" = default ]; then JOBS=$jobs ./scripts/build-fuzz.sh; fi
status=0
ctest --preset "$preset" -j "$jobs" || status=$?
# Every shipped level proven: fits its panels, can be won, has its true minimum, repeats no other.
if [ -x "build/$preset/robot-puzzle" ]; then
  "build/$preset/robot-puzzle" check || status=$?
fi

# Each gate prints its figure as a "gate: ..." line (the browser tests' TAP output as a "# gate: ..."
# comment); show them together.
log="build/$preset/Testing/Temporary/LastTest.log"
gate='^(# )?gate: '
if [ -f "$log" ] && grep -Eq "$gate" "$log"; then
  echo "Gates:"
  grep -E "$gate" "$log" | sed -E "s/$gate/  /"
fi
exit $status
