#!/usr/bin/env bash
# Builds Tavrin and its Debian package: build-package/package/tavrin_<version>_<arch>.deb.
# Only what the package holds is built (no tests, no benchmarks), in a build folder of its own.
# Install it with `sudo apt install ./build-package/package/tavrin_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_TESTS=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack -B package)
ls build-package/package/*.deb
