#!/usr/bin/env bash
# Builds the fuzz targets with Clang's libFuzzer (address and undefined-behaviour sanitizers)
# and runs each for SECONDS (default 60), starting from the seed corpus in data/ and
# fuzz/corpus/. New inputs go to build-fuzz/corpus/<target>; the run goes on past a crash, a
# hang or a blow-up and leaves each failing input in build-fuzz/findings/<target>/. Prints,
# per target, the executions and the findings; fails when there is a finding.
#   tools/fuzz.sh [SECONDS] [TARGET...]   targets: profile text_table question_bank scene settings
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(profile text_table question_bank scene settings)
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROBETA_FUZZ=ON \
    -DPROBETA_SANITIZE=ON -DPROBETA_SDL=OFF -DPROBETA_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null || exit 1

seeds() {
    case "$1" in
        profile) ;;
        text_table) echo data/TxtIdiomas data/Varios/TxtVariosSpanish ;;
        question_bank) echo data/TxtPreguntas/TxtPreguntasSpanish ;;
        scene) echo data/scenes data/Emergentes "data/PrefabPr&Op" data/Varios ;;
        settings) echo data/settings.json ;;
    esac
}

dictionary() {
    case "$1" in
        text_table | question_bank) echo fuzz/table.dict ;;
        *) echo fuzz/json.dict ;;
    esac
}

failed=0
for t in "${targets[@]}"; do
    work="build-fuzz/corpus/$t"
    findings="build-fuzz/findings/$t"
    mkdir -p "$work" "$findings"
    cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null
    for s in $(seeds "$t"); do
        find "$s" -maxdepth 1 -type f -exec cp -n {} "$work"/ \;
    done
    log="build-fuzz/fuzz-$t.log"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ./build-fuzz/fuzz/fuzz_"$t" "$work" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=4096 -dict="$(dictionary "$t")" -artifact_prefix="$findings/" \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 >"$log" 2>&1
    runs=$(grep -oE '#[0-9]+: cov' "$log" | tail -n 1 | grep -oE '[0-9]+')
    found=$(find "$findings" -type f | wc -l)
    echo "$t: ${runs:-?} executions, corpus $(find "$work" -type f | wc -l) inputs," \
        "$found findings in $findings (log $log)"
    [ "$found" -eq 0 ] || failed=1
done
exit "$failed"
