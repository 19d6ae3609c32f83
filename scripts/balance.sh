#!/usr/bin/env bash
# Builds the balance simulator and plays the shipped catalogue (or --data DIR) as the
# engaged player, the ten-minute looker and the spender, printing a table per player.
# Options go to the simulator: --model NAME (repeatable), --days N, --seed N, --data DIR,
# --unattended-step SECONDS.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j4 --target greenrow_balance >/dev/null
exec build/greenrow_balance "$@"
