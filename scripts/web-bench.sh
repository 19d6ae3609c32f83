#!/usr/bin/env bash
# The browser build's figures beside the desktop's, measured in one run: the busy shop's logic
# frame natively and as WebAssembly under Node, then in headless Chromium the site's size
# compressed, the load to the first drawn frame (cold and warm browser cache) and the CPU of
# an idle tab. Builds what is missing first (build/ and build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --no-serve
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target greenrow_shop_frame >/dev/null
[ -d web/test/node_modules/puppeteer-core ] || (cd web/test && npm ci --no-audit --no-fund)

native=$(build/greenrow_shop_frame)
wasm=$(node build-web/greenrow_shop_frame.js)
awk -v n="$native" -v w="$wasm" \
    'BEGIN { printf "busy shop logic frame: native %s µs, wasm %s µs (%.2f×)\n", n, w, w / n }'
node web/test/figures.mjs build-web/site
