#!/usr/bin/env bash
# A long monkey run: seeded random input against the real game (the sanitizer build) from
# every scene, the saved profile checked after each run and the next start tried.
#   tools/monkey.sh [SEEDS] [EVENTS-PER-SEED-AND-SCENE] [FIRST-SEED]
# The default, 100 seeds x 5 scenes x 2000 events, is a million events. The seeds are split
# over JOBS parallel batches (default: half the processors). Prints the events, the seeds
# and every failure with the seed and scene that reproduce it.
set -uo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-100}"
events="${2:-2000}"
first="${3:-1}"
jobs="${JOBS:-$(( ($(nproc) + 1) / 2 ))}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPROBETA_SANITIZE=ON -DPROBETA_BENCH=OFF \
    >/dev/null || exit 1
cmake --build build-asan -j"$(nproc)" --target probeta_tests probeta >/dev/null || exit 1

per=$(( (seeds + jobs - 1) / jobs ))
pids=()
logs=()
for (( start = first; start < first + seeds; start += per )); do
    count=$(( first + seeds - start < per ? first + seeds - start : per ))
    log="build-asan/monkey-$start.log"
    logs+=("$log")
    PROBETA_MONKEY_SEEDS="$count" PROBETA_MONKEY_EVENTS="$events" \
        PROBETA_MONKEY_FIRST_SEED="$start" ASAN_OPTIONS=detect_leaks=1 \
        UBSAN_OPTIONS=print_stacktrace=1 \
        ./build-asan/tests/probeta_tests --gtest_filter='Monkey.*' >"$log" 2>&1 &
    pids+=($!)
done
code=0
for pid in "${pids[@]}"; do wait "$pid" || code=1; done
grep -hE '^seed [0-9]+, ' "${logs[@]}" | sort -t' ' -k2,2n | uniq
grep -hE '^monkey: ' "${logs[@]}" | awk '
    { events += $2; runs += $5; failures += $(NF-1) }
    END { printf "total: %d events in %d runs, %d failing seed-scene pairs\n", events, runs, failures }'
echo "logs: ${logs[*]}"
exit "$code"
