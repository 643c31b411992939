#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite. The main build's CTest run comes last,
# so its summary ends the output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build test
jobs=$(nproc)

# The engine under AddressSanitizer and UndefinedBehaviorSanitizer (no Qt in this build).
echo "== engine tests under ASan + UBSan (build-asan/)"
cmake -S . -B build-asan -DTESSARUNE_ENGINE_ONLY=ON -DTESSARUNE_SANITIZE=address,undefined \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE long

# Every libFuzzer target for 60 seconds, on the readers of the program's files (Address and
# UndefinedBehavior sanitizers; clang, only the fuzz targets and what they link).
echo "== fuzz targets, 60 s each (build-fuzz/)"
cmake -S . -B build-fuzz -DTESSARUNE_FUZZ=ON -DTESSARUNE_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ \
      -DTESSARUNE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer"); name=${name#fuzz_}
    corpora=("build-fuzz/corpus/$name")
    mkdir -p "${corpora[0]}"
    [ -d "tests/fuzz/seeds/$name" ] && corpora+=("tests/fuzz/seeds/$name")
    echo "-- $name"
    status=0
    "$fuzzer" -max_total_time=60 -print_final_stats=1 "${corpora[@]}" >"build-fuzz/$name.log" 2>&1 || status=$?
    grep -E "^(Done|stat::number_of_executed_units)" "build-fuzz/$name.log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "build-fuzz/$name.log" >&2
        echo "fuzz target $name failed (see build-fuzz/$name.log)" >&2
        exit 1
    fi
done

echo "== main build and tests (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE long
