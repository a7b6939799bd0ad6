#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to probeta.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target probeta
exec ./build/app/probeta "$@"
