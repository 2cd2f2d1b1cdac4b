#!/usr/bin/env bash
# Builds Tavrin and its Debian package: build/package/tavrin_<version>_<arch>.deb.
# Install it with `sudo apt install ./build/package/tavrin_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
(cd build && cpack -B package)
ls build/package/*.deb
