#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when missing.
set -euo pipefail
# libcurl4 is named on its own: the game opens libcurl.so.4 at run time and links only the
# headers of the -dev package.
packages=(build-essential clang libclang-rt-14-dev cmake pkg-config git googletest libgtest-dev
          libbenchmark-dev nlohmann-json3-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libcurl4 libcurl4-openssl-dev libcpp-httplib-dev xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
