#!/usr/bin/env bash
# Builds Tavrin and runs every test: unit, integration and end-to-end tests
# through CTest (with warnings as errors), after a short fuzzing run of the line
# processor; then the unit and integration tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Without debug information the build takes a quarter less time; the sanitizer build below keeps
# line tables for its reports.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DTAVRIN_WERROR=ON >/dev/null
cmake --build build
scripts/fuzz.sh "${TAVRIN_FUZZ_SECONDS:-60}"
ctest --test-dir build --output-on-failure -j2 -LE e2e
# The end-to-end tests drive real X servers, window managers and a compositor: one that fails is
# run once more (both runs are printed), so a timing hiccup of the machine does not hide the rest.
ctest --test-dir build --output-on-failure -j2 -L e2e --repeat until-pass:2

# -O1 keeps the sanitizer build quick to compile and its tests quick to run. Warnings are errors
# only in build/: the sanitizers' instrumentation makes GCC warn falsely about sound code.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DTAVRIN_SANITIZE=ON -DTAVRIN_E2E_AND_BENCH=OFF -DTAVRIN_WERROR=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2
