#!/usr/bin/env bash
# Builds the game and passes every test: once in the Release build (warnings are errors),
# then once more under AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build
# (the scenarios under Node, the phone test in headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

# A skipped test is named with its reason (ctest alone shows only "Skipped").
say_skips() {
    local log="$1/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    grep -B1 -A1 ': Skipped$' "$log" | grep -v -e '^--$' | sed 's/^/skipped: /' || true
}

# The install step brought SDL2: a build without the platform layer fails here, loudly.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGREENROW_WERROR=ON -DGREENROW_REQUIRE_SDL=ON
cmake --build build -j"$jobs"
build/greenrow --check-data
ctest --test-dir build --output-on-failure -j"$jobs"
say_skips build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENROW_SANITIZE=ON \
    -DGREENROW_BENCH=OFF -DGREENROW_WERROR=ON -DGREENROW_REQUIRE_SDL=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
say_skips build-asan

scripts/web-test.sh
echo "All tests passed (Release, sanitizers and the browser build)."
