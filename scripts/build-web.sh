#!/usr/bin/env bash
# Builds the browser game into build/web/site (Debian's Emscripten, the `web` preset).
#   scripts/build-web.sh [-j N]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then jobs=$2; fi
# Emscripten's JS optimiser finds its modules (acorn) only in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
