#!/usr/bin/env bash
# Builds Tavrin and runs it: the desktop program when a display is available,
# otherwise headless with the trace log on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tavrin
if [ -n "${DISPLAY:-}" ]; then
  exec build/src/tavrin "$@"
else
  echo "No display: running headless. Type lines to send them as tests; stop with Ctrl+C." >&2
  exec build/src/tavrin --headless "$@"
fi
