#!/usr/bin/env bash
# Installs what is missing, builds the normal build (GCC) and the sanitizer build (Clang,
# address + undefined), and runs every test in both. Fails when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROBETA_WERROR=ON
cmake --build build -j"$jobs"
./build/app/probeta --check-data
(cd build && ctest --output-on-failure -j"$jobs")
CC=clang CXX=clang++ cmake -S . -B build-clang-asan -DCMAKE_BUILD_TYPE=Debug -DPROBETA_SANITIZE=ON \
    -DPROBETA_WERROR=ON -DPROBETA_BENCH=OFF
cmake --build build-clang-asan -j"$jobs"
(cd build-clang-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs")
# The Debian package with its checks, where the packaging tools are installed (they are not
# among the packages above: lintian alone brings some 60 more).
if command -v lintian >/dev/null && command -v desktop-file-validate >/dev/null \
    && command -v appstreamcli >/dev/null; then
    ./tools/package.sh
fi
