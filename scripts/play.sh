#!/usr/bin/env bash
# Builds the game and starts it. Until the window lands, the headless game plays a short
# demo: a plant is planted and grows in calendar time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target greenrow
exec build/greenrow --headless --script data/demo.txt "$@"
