#!/usr/bin/env bash
# Tests the browser build: builds it (scripts/web.sh --no-serve), plays every scenario script
# through the Node build of the headless runner, then plays the game on an emulated phone in
# Debian's headless Chromium (web/test/phone.mjs), keeping its screenshots in
# build-web/phone-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --no-serve

missing=()
for p in chromium npm; do
    command -v "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web-test.sh: installing ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
    "${as_root[@]}" apt-get update -q </dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}" </dev/null
fi
# puppeteer-core only: it drives the system's Chromium and downloads no browser of its own.
if [ ! -d web/test/node_modules/puppeteer-core ]; then
    (cd web/test && npm ci --no-audit --no-fund)
fi

ctest --test-dir build-web --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
node web/test/phone.mjs build-web/site build-web/phone-test
