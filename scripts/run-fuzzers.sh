#!/usr/bin/env bash
# Runs the libFuzzer targets side by side for the given number of seconds (60 by default), each seeded
# from its fixture files. Any crash, leak or sanitizer report ends the script with an error.
#   scripts/run-fuzzers.sh [seconds] [build folder]
# With no build folder, the targets are built with clang in build-fuzz/ (only they and what they link).
# A given folder must already be configured with clang and TESSARUNE_FUZZ=ON (test.sh passes its
# ASan + UBSan build, which holds the fuzz targets); only the fuzz targets are built there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-}
jobs=${JOBS:-$(nproc)}

# Each line: target, seed folder, dictionary.
fuzzers=(
    "saved_game_fuzz tests/saved_games/fixtures tests/fuzz/saved_game.dict"
    "prefs_reader_fuzz tests/fuzz/seeds/prefs_reader tests/fuzz/prefs_reader.dict"
    "instance_message_fuzz tests/fuzz/seeds/instance_message tests/fuzz/instance_message.dict"
    "version_file_fuzz tests/fuzz/seeds/version_file tests/fuzz/version_file.dict"
)

if [ -z "$build" ]; then
    build=build-fuzz
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTESSARUNE_FUZZ=ON -DTESSARUNE_TESTS=OFF -DTESSARUNE_SANITIZE=address,undefined >/dev/null
fi
targets=()
for fuzzer in "${fuzzers[@]}"; do
    read -r name _ <<<"$fuzzer"
    targets+=(--target "$name")
done
cmake --build "$build" -j"$jobs" "${targets[@]}"

# The fuzzers share the machine's cores: they run side by side, and their results are read in order.
echo "== ${#fuzzers[@]} fuzzers for ${seconds}s side by side (logs: $build/*.log)"
pids=()
for fuzzer in "${fuzzers[@]}"; do
    read -r name seeds dict <<<"$fuzzer"
    corpus=$build/corpus/$name
    mkdir -p "$corpus"
    # New inputs go to the first folder; the seeds are only read.
    QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 \
        -max_len=4096 -dict="$dict" -print_final_stats=1 "$corpus" "$seeds" >"$build/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!fuzzers[@]}"; do
    read -r name _ <<<"${fuzzers[$i]}"
    log=$build/$name.log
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
