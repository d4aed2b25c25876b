#!/usr/bin/env bash
# Builds the browser game and serves it on http://127.0.0.1:8080/ (another port: scripts/web.sh 9000).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
./scripts/install-web-deps.sh
./scripts/build-web.sh
exec node tests/web/server.cjs build/web/site "$port"
