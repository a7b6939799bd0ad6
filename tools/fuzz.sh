#!/usr/bin/env bash
# Builds the fuzz targets with Clang's libFuzzer (address and undefined-behaviour sanitizers)
# and runs each for SECONDS (default 60), starting from the seed corpus in data/ and
# fuzz/corpus/. New inputs go to build-fuzz/corpus/<target>; the run goes on past a crash, a
# hang or a blow-up and leaves each failing input in build-fuzz/findings/<target>/. Prints,
# per target, the executions and the findings; fails when there is a finding.
#   tools/fuzz.sh [SECONDS] [TARGET...]   targets: profile text_table question_bank scene settings
#                                         catalogue house_ads consent import raster_cache
#                                         explanations
# FUZZ_JOBS (default 4) targets run side by side, each with FUZZ_WORKERS (default 1) processes
# on one corpus. With FUZZ_RUNS set, each target runs until it has made that many executions
# (SECONDS is then ignored). Inputs are held to 4 KB: the seeds are longer, but what breaks a
# reader shows in short texts, and short ones run many times faster.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(profile text_table question_bank scene settings catalogue
                                     house_ads consent import raster_cache explanations)
jobs="${FUZZ_JOBS:-4}"
workers="${FUZZ_WORKERS:-1}"
runs="${FUZZ_RUNS:-}"
# The profile and consent targets write a file per input: in memory, not on a disk.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROBETA_FUZZ=ON \
    -DPROBETA_SANITIZE=ON -DPROBETA_SDL=OFF -DPROBETA_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null || exit 1

seeds() {
    case "$1" in
        profile) ;;
        text_table) echo data/TxtIdiomas data/Varios/TxtVariosSpanish ;;
        question_bank) echo data/TxtPreguntas/TxtPreguntasSpanish ;;
        scene) echo data/scenes data/Emergentes "data/PrefabPr&Op" data/Varios ;;
        settings) echo data/settings.json ;;
        catalogue | house_ads) echo data/Varios/TxtVariosSpanish data/Varios/TxtVariosEnglish ;;
        explanations) find data/TxtExplicaciones -mindepth 1 -maxdepth 1 -type d ;;
    esac
}

dictionary() {
    case "$1" in
        text_table | question_bank | catalogue | house_ads | explanations) echo fuzz/table.dict ;;
        raster_cache) ;;
        *) echo fuzz/json.dict ;;
    esac
}

# One target: its corpus, its run, and a line of executions, speed and findings.
run() {
    local t="$1" work="build-fuzz/corpus/$1" findings="build-fuzz/findings/$1"
    mkdir -p "$work" "$findings"
    cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null
    for s in $(seeds "$t"); do
        find "$s" -maxdepth 1 -type f -exec cp -n {} "$work"/ \;
    done
    local log="build-fuzz/fuzz-$t.log" dict limit
    dict="$(dictionary "$t")"
    limit="-max_total_time=$seconds"
    [ -n "$runs" ] && limit="-runs=$runs"
    local start=$SECONDS
    # No allocation stacks in reports (a quarter of the time of a reader that allocates much):
    # a finding is replayed with them.
    ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ./build-fuzz/fuzz/fuzz_"$t" "$work" "$limit" -timeout=10 \
        -max_len=4096 -rss_limit_mb=4096 ${dict:+-dict="$dict"} -artifact_prefix="$findings/" \
        -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 >"$log" 2>&1
    local done found took=$((SECONDS - start))
    done=$(grep -oE '#[0-9]+: cov' "$log" | tail -n 1 | grep -oE '[0-9]+')
    found=$(find "$findings" -type f | wc -l)
    echo "$t: ${done:-?} executions in $took s ($(( ${done:-0} / (took > 0 ? took : 1) ))/s," \
        "$workers workers), corpus $(find "$work" -type f | wc -l) inputs, $found findings in" \
        "$findings (log $log)"
    [ "$found" -eq 0 ]
}

# The next target starts as soon as any running one ends.
failed=0
running=0
for t in "${targets[@]}"; do
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
