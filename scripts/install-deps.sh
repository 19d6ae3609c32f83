#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, only those missing.
# Works as root or through sudo, with no terminal or input (CI runs it). Packages only: no
# locale is generated and no system setting changed (the build makes its own test locale
# from the locales package's sources; tzdata brings the time zones the clock tests use).
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsqlite3-dev nlohmann-json3-dev libglm-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev libqoi-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    fontconfig libfontconfig-dev fonts-comfortaa fonts-quicksand fonts-dejavu-core
    xvfb xauth
    tzdata locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        as_root=(sudo -n)
    else
        echo "error: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q </dev/null
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" </dev/null
