#!/usr/bin/env bash
# Builds the game and passes every test: once in the Release build (warnings are errors),
# then once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGREENROW_WERROR=ON
cmake --build build -j"$jobs"
build/greenrow --check-data
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENROW_SANITIZE=ON \
    -DGREENROW_BENCH=OFF -DGREENROW_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
echo "All tests passed (Release and sanitizers)."
