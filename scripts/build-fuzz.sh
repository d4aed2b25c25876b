#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build/fuzz, apart from the g++ builds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build/fuzz -j "$jobs"
