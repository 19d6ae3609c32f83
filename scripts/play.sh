#!/usr/bin/env bash
# Builds the game and opens it in a window. On a machine with no display the game says so
# and plays a scripted minute offscreen instead, writing screenshots to a folder it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target greenrow
exec build/greenrow "$@"
