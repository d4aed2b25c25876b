#!/usr/bin/env bash
# What the web game and its browser tests need beyond the desktop build: Debian's Emscripten,
# binaryen (its wasm-opt runs again on the finished wasm), Chromium, fontTools (the font subset),
# Andika, brotli (the size bench), Node.js with npm, and playwright-core from npm into build/node
# (inside the tree, never a global install).
# Idempotent: with everything in place it runs neither apt nor npm.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten binaryen chromium python3-fonttools python3-brotli brotli fonts-sil-andika fonts-dejavu-core)
# Node may come from elsewhere than Debian (its npm then comes with it): only a missing one is installed.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

scripts/apt-install-missing.sh "${packages[@]}"

playwright_version=1.65.1
installed=build/node/node_modules/playwright-core/package.json
if ! grep -q "\"version\": \"$playwright_version\"" "$installed" 2>/dev/null; then
  mkdir -p build/node
  npm install --no-audit --no-fund --loglevel=error --prefix build/node "playwright-core@$playwright_version"
fi
