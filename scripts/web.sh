#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the libraries once (kept in the
# user's cache folder under their source versions), builds the game with Emscripten into
# build-web/site/ and serves it on 127.0.0.1.
#
#   ./scripts/web.sh                  build, then serve on http://127.0.0.1:8080/
#   ./scripts/web.sh --no-serve       build only
#   ./scripts/web.sh --address ADDR   serve on another address (a phone on the same network:
#                                     the computer's own address on it); --port N another port
#
# The libraries come from Debian's own source packages (a private deb-src list made from the
# machine's Debian entry): Emscripten's ports would download them from elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

serve=1
address=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
    --no-serve) serve=0 ;;
    --address) address=${2:?--address needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

jobs=$(nproc 2>/dev/null || echo 2)
cache=${GREENROW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/greenrow/web}
say() { echo "web.sh: $*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo -n "$@"
    else
        echo "web.sh: need root or sudo for: $*" >&2
        exit 1
    fi
}

install_packages() {
    local missing=() p
    for p in emscripten tcl build-essential cmake nlohmann-json3-dev libglm-dev fonts-comfortaa \
        xz-utils librsvg2-bin; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    as_root apt-get update -q </dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" </dev/null
}

# The library sources, as Debian ships them. A deb-src list of our own, made from the machine's
# entry, so the system's apt configuration is left as it is.
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)
fetch_sources() {
    local dir=$cache/sources apt=$cache/sources/apt
    if [ -f "$dir/complete" ]; then
        return 0
    fi
    mkdir -p "$apt/lists/partial"
    local entry
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt/src.sources"
        entry=$apt/src.sources
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/src.list"
        entry=$apt/src.list
    fi
    local opts=(-q -o "Dir::Etc::SourceList=$entry" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt/lists")
    say "fetching the library sources (${sources[*]})"
    apt-get "${opts[@]}" update </dev/null >"$apt/update.log"
    (cd "$dir" && apt-get "${opts[@]}" source --download-only "${sources[@]}" </dev/null \
        >"$apt/source.log" 2>&1) || { cat "$apt/source.log" >&2; exit 1; }
    touch "$dir/complete"
}

# The Debian version of each source package fetched, e.g. "libsdl2 2.26.5+dfsg-1".
source_versions() {
    local p dsc
    for p in "${sources[@]}"; do
        dsc=$(ls "$cache/sources/${p}_"*.dsc | head -n 1)
        basename "$dsc" .dsc | sed 's/_/ /'
    done
}

orig_tarball() { ls "$cache/sources/${1}_"*.orig.tar.* | grep -v -e '\.asc$' -e '-ft2' | head -n 1; }

# Builds every library into $prefix as a static library. Its text is part of the cache key, so
# a changed recipe builds them again.
build_libraries() {
    local prefix=$1 work=$2
    rm -rf "$work" && mkdir -p "$work" "$prefix"
    local p
    for p in "${sources[@]}"; do
        mkdir -p "$work/$p" && tar xf "$(orig_tarball "$p")" -C "$work/$p" --strip-components=1
    done
    local common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2
        -DCMAKE_FIND_ROOT_PATH="$prefix")
    lib() { # name, then its configure options
        local name=$1; shift
        emcmake cmake -S "$work/$name" -B "$work/$name/build" "${common[@]}" "$@" \
            >"$work/$name.log" 2>&1 &&
            cmake --build "$work/$name/build" -j"$jobs" >>"$work/$name.log" 2>&1 &&
            cmake --install "$work/$name/build" >>"$work/$name.log" 2>&1 ||
            { echo "web.sh: building $name failed; its log:" >&2; tail -n 40 "$work/$name.log" >&2; return 1; }
    }
    # SQLite's amalgamation is generated from the full tree with the host's compiler and tclsh.
    sqlite() {
        mkdir -p "$work/sqlite3/bld" && cd "$work/sqlite3/bld" &&
            ../configure >"$work/sqlite3.log" 2>&1 && make sqlite3.c >>"$work/sqlite3.log" 2>&1 &&
            emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
                -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$work/sqlite3.log" 2>&1 &&
            emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && mkdir -p "$prefix/include" &&
            cp sqlite3.h "$prefix/include/" ||
            { echo "web.sh: building sqlite3 failed; its log:" >&2; tail -n 40 "$work/sqlite3.log" >&2; return 1; }
    }
    mkdir -p "$prefix/lib"
    local sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
    # Emscripten's own SDL2 configuration would map find_package(SDL2) to its port: the
    # companions are pointed at ours by path.
    lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
    local p1=$!
    lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
    local p2=$!
    (sqlite) &
    local p3=$!
    wait $p1 && wait $p2 && wait $p3
    lib libsdl2-ttf "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" &
    p1=$!
    lib libsdl2-image "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_QOI=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
    p2=$!
    # The game's sounds are made in memory: no codec at all.
    lib libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVE=ON &
    p3=$!
    wait $p1 && wait $p2 && wait $p3
}

install_packages
# Debian's node does not look in Debian's own module folder, where emcc's optimizer finds acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fetch_sources
key=$({ emcc --version | head -n 1; source_versions; declare -f build_libraries; } |
    sha256sum | cut -c1-16)
libs=$cache/libs-$key
if [ ! -f "$libs/complete" ]; then
    say "building the libraries once into $libs (a few minutes)"
    start=$(date +%s)
    build_libraries "$libs" "$cache/work-$key"
    source_versions >"$libs/versions.txt"
    touch "$libs/complete"
    rm -rf "$cache/work-$key"
    say "libraries built in $(($(date +%s) - start)) s"
fi

# Header-only libraries from the host's packages, in an include folder of their own (the host's
# /usr/include must not be seen by em++).
mkdir -p "$libs/host-include"
for d in nlohmann glm; do
    [ -e "$libs/host-include/$d" ] || cp -r "/usr/include/$d" "$libs/host-include/$d"
done

start=$(date +%s)
mkdir -p build-web
log=build-web/build.log
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DGREENROW_WERROR=ON \
    -DGREENROW_WEB_LIBS="$libs" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
cmake --build build-web -j"$jobs" >>"$log" 2>&1 || { grep -B2 -A12 -m3 'error' "$log" >&2; exit 1; }
say "game built in $(($(date +%s) - start)) s: $root/build-web/site/"

if [ "$serve" -eq 1 ]; then
    exec node web/serve.mjs "$root/build-web/site" "$address" "$port"
fi
