#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Idempotent: a machine that has everything runs no apt at all.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libtweeny-dev libcli11-dev libstb-dev
  # The desktop game: window, GL ES 2 (Mesa's drivers, software GL when there is no GPU), the fonts.
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  fonts-sil-andika fonts-dejavu-core
  # Render tests without a screen.
  xvfb xauth
  # The fuzz harnesses: clang with libFuzzer and the sanitizer runtimes.
  clang libclang-rt-14-dev
)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"

# The web game and its browser tests.
"$(dirname "$0")/install-web-deps.sh"
