#!/usr/bin/env bash
# Fuzzes the line processor and the configuration and button file readers with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer for the given
# number of seconds in all (default 60): two thirds for the line processor, a
# third for the file readers.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh
# clang 14 cannot compile coroutines under the indirect-call type check
# ("Cannot represent a difference across sections"); the other checks stay.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVRIN_FUZZ_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-sanitize=function" >/dev/null
cmake --build build-fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/lines" "$corpus/files"
cp tests/fuzz/corpus/* "$corpus/lines"/
cp tests/fuzz/config_corpus/* "$corpus/files"/
file_seconds=$((seconds / 3))
build-fuzz/tests/fuzz/line_processor_fuzz "$corpus/lines" -max_total_time="$((seconds - file_seconds))" \
  -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 2>&1 | tail -n 12
build-fuzz/tests/fuzz/config_files_fuzz "$corpus/files" -max_total_time="$file_seconds" \
  -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 2>&1 | tail -n 12
