#!/usr/bin/env bash
# The web game's size and start-up time: the bytes of the first load (raw, gzip and brotli, each
# file and in total) and the time to the first interactive frame, against a minimal Emscripten
# WebGL page built in the same run with the same flags.
#   bench/web-size.sh [runs]            (build/web must be configured: scripts/build-web.sh does it)
# Add ROBOT_WEB_EXCEPTIONS=ON to compare the cost of catching exceptions: it builds
# build/web-exceptions as well and prints its wasm size.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
./scripts/install-web-deps.sh
./scripts/build-web.sh -j 4 >/dev/null
export NODE_PATH=/usr/share/nodejs

minimal=build/web-bench/minimal
mkdir -p "$minimal"
em++ -std=c++20 -Oz -flto -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 \
  bench/web/minimal.cpp -o "$minimal/minimal.js"
cp bench/web/minimal.html "$minimal/index.html"

if [ "${ROBOT_WEB_EXCEPTIONS:-}" = "ON" ]; then
  cmake --preset web -B build/web-exceptions -DROBOT_WEB_EXCEPTIONS=ON >/dev/null
  cmake --build build/web-exceptions -j 4 >/dev/null
  echo "with exceptions caught: game.wasm $(stat -c %s build/web-exceptions/site/game.wasm) B raw," \
       "without: $(stat -c %s build/web/site/game.wasm) B raw"
fi

node bench/web/measure.cjs build/web/site "$minimal" "$runs"
