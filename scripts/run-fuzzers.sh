#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ (only they and what they link) and runs them
# side by side for the given number of seconds (60 by default), each seeded from its fixture files.
# Any crash, leak or sanitizer report ends the script with an error.
#   scripts/run-fuzzers.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc)

# Each line: target, seed folder, dictionary.
fuzzers=(
    "saved_game_fuzz tests/saved_games/fixtures tests/fuzz/saved_game.dict"
    "prefs_reader_fuzz tests/fuzz/seeds/prefs_reader tests/fuzz/prefs_reader.dict"
    "instance_message_fuzz tests/fuzz/seeds/instance_message tests/fuzz/instance_message.dict"
)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTESSARUNE_FUZZ=ON -DTESSARUNE_TESTS=OFF -DTESSARUNE_SANITIZE=address,undefined >/dev/null
targets=()
for fuzzer in "${fuzzers[@]}"; do
    read -r name _ <<<"$fuzzer"
    targets+=(--target "$name")
done
cmake --build build-fuzz -j"$jobs" "${targets[@]}"

# Each fuzzer runs on one core: they run side by side, and their results are read in order.
echo "== ${#fuzzers[@]} fuzzers for ${seconds}s side by side (logs: build-fuzz/*.log)"
pids=()
for fuzzer in "${fuzzers[@]}"; do
    read -r name seeds dict <<<"$fuzzer"
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    # New inputs go to the first folder; the seeds are only read.
    QT_QPA_PLATFORM=offscreen "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 \
        -max_len=4096 -dict="$dict" -print_final_stats=1 "$corpus" "$seeds" >"build-fuzz/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!fuzzers[@]}"; do
    read -r name _ <<<"${fuzzers[$i]}"
    log=build-fuzz/$name.log
    if wait "${pids[$i]}"; then
        echo "== $name"
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log"
    else
        tail -n 80 "$log"
        echo "$name failed: see $log and the crash-* file it names" >&2
        failed=1
    fi
done
exit "$failed"
