#!/usr/bin/env bash
# The kill gate's long run: the save writer SIGKILLed 1,000 times (or as many as given) at random
# moments; every reload must parse and hold the last acknowledged save.
#   scripts/kill-gate.sh [kills] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target test_gates
env ROBOT_KILL_GATE_KILLS="${1:-1000}" ${2:+ROBOT_KILL_GATE_SEED="$2"} \
  ./build/default/tests/gates/test_gates --gtest_brief=1 --gtest_filter='KillGate.*'
