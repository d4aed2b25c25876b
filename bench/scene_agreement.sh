#!/usr/bin/env bash
# The rules model against the real scene at length: 1,000 seeded random programs per shipped
# level and on each board of every kind of cell (the test suite plays 100).
# Usage: bench/scene_agreement.sh [BUILD_DIR] [PROGRAMS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
export ROBOT_AGREEMENT_PROGRAMS=${2:-1000}
exec "$build/tests/solver/test_solver" --gtest_filter='SceneAgreement.RandomPrograms*'
