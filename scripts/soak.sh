#!/usr/bin/env bash
# The soak's long run: every shipped level loaded, played with its solution and left, 1,000 cycles
# (or as many as given); heap and resident memory must not grow after the first cycle.
#   scripts/soak.sh [cycles]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target test_level_gates
ROBOT_SOAK_CYCLES="${1:-1000}" ./build/default/tests/gates/test_level_gates --gtest_brief=1 --gtest_filter='SoakGate.*'
