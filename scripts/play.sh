#!/usr/bin/env bash
# Starts Robot Coder in a window: installs what is missing, builds the release preset, runs it.
# Options go to the game (robot-puzzle --help lists them), e.g. ./scripts/play.sh --fullscreen
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --build --preset release --target robot-puzzle -j"$jobs"
game=$(find build/release -type f -name robot-puzzle -perm -u+x | head -n 1)
if [ -z "$game" ]; then
  echo "play: the build made no robot-puzzle program" >&2
  exit 1
fi
exec "$game" "$@"
