#!/usr/bin/env bash
# Builds the browser version into build-web/site (static files with their compressed copies;
# serve the folder with `tools/serve.py build-web/site` and open it). The libraries (SDL2,
# SDL2_image, SDL2_ttf, FreeType, nlohmann-json) are built once from Debian's source packages
# into build-web-deps/ and reused. Installs what is missing; works as root or with sudo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build-web-deps"
prefix="$deps/prefix"
out="$root/build-web"
jobs="${PROBETA_JOBS:-4}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

install_missing() {
    local packages=(emscripten cmake make dpkg-dev python3 python3-websocket chromium brotli)
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# apt-get source needs source entries: the same archives as the binary ones.
add_source_entries() {
    local list=/etc/apt/sources.list.d/probeta-src.sources
    [ -f "$list" ] && return 0
    local binary=/etc/apt/sources.list.d/debian.sources
    if [ ! -f "$binary" ]; then
        echo "web.sh: no $binary to derive the source entries from" >&2
        exit 1
    fi
    sed 's/^Types: deb$/Types: deb-src/' "$binary" | $sudo tee "$list" >/dev/null
    $sudo apt-get update
}

# The toolchain's cache is read-only and frozen; compiling needs a writable copy. Its
# JavaScript tools need Debian's node modules, also under a node of another origin.
prepare_cache() {
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    export EM_CACHE="$deps/em-cache"
    if [ ! -d "$EM_CACHE" ]; then
        mkdir -p "$deps"
        cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
        mv "$EM_CACHE.tmp" "$EM_CACHE"
    fi
}

# The end of a failed step's log.
failed() {
    tail -n 40 "$1" >&2
    echo "web.sh: failed; the whole log is $1" >&2
    exit 1
}

# build_dep SOURCE-PACKAGE CMAKE-OPTION...
build_dep() {
    local package="$1"
    shift
    local stamp="$deps/stamps/$package"
    [ -f "$stamp" ] && return 0
    mkdir -p "$deps/src" "$deps/stamps"
    if ! compgen -G "$deps/src/$package-[0-9]*/" >/dev/null; then
        echo "fetching the source of $package"
        (cd "$deps/src" && apt-get source -q "$package") >"$deps/$package.log" 2>&1 ||
            failed "$deps/$package.log"
    fi
    local source
    source="$(compgen -G "$deps/src/$package-[0-9]*/" | head -n 1)"
    echo "building $package for the browser"
    rm -rf "$deps/build/$package"
    local log="$deps/$package.log"
    emcmake cmake -S "$source" -B "$deps/build/$package" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 ||
        failed "$log"
    cmake --build "$deps/build/$package" -j "$jobs" >>"$log" 2>&1 || failed "$log"
    cmake --install "$deps/build/$package" >>"$log" 2>&1 || failed "$log"
    touch "$stamp"
}

install_missing
add_source_entries
prepare_cache
build_dep nlohmann-json3 -DJSON_BuildTests=OFF
build_dep freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_dep libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON
build_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

echo "building the game for the browser"
mkdir -p "$out"
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DPROBETA_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$out/build.log" 2>&1 ||
    failed "$out/build.log"
cmake --build "$out" -j "$jobs" --target probeta_site >>"$out/build.log" 2>&1 ||
    failed "$out/build.log"
echo "$out/site"
