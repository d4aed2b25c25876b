#!/usr/bin/env bash
# Runs a program that needs a display: on the current one when it answers, else under Xvfb.
# Without either the program runs anyway and its render tests skip with a clear message.
set -uo pipefail
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
fi
echo "with-display: no X display and no xvfb-run (install xvfb); the render tests will skip" >&2
unset DISPLAY
exec "$@"
