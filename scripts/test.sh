#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh             the normal build (build/default), benchmarks' allocation gates included
#   scripts/test.sh --sanitize  the same tests under AddressSanitizer + UBSan (build/sanitize)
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
ctest --preset "$preset" -j "$jobs"
# Every shipped level proven: fits its panels, can be won, has its true minimum, repeats no other.
if [ -x "build/$preset/robot-puzzle" ]; then
  "build/$preset/robot-puzzle" check
fi
