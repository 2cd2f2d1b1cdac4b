#!/usr/bin/env bash
# Builds Tavrin and runs every test: unit, integration and end-to-end tests
# through CTest, after a short fuzzing run of the line processor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
scripts/fuzz.sh "${TAVRIN_FUZZ_SECONDS:-60}"
ctest --test-dir build --output-on-failure -j2
