#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite. The main build's CTest run comes last,
# so its summary ends the output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build test
scripts/check-format.sh
jobs=${JOBS:-$(nproc)}

# The engine under AddressSanitizer and UndefinedBehaviorSanitizer (no Qt in this build).
echo "== engine tests under ASan + UBSan (build-asan/)"
cmake -S . -B build-asan -DTESSARUNE_ENGINE_ONLY=ON -DTESSARUNE_SANITIZE=address,undefined \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE long

# The thread tests under ThreadSanitizer: only their targets are built, and each repeats its
# scenarios 1000 times. A report fails the run (halt_on_error).
echo "== thread tests under TSan (build-tsan/)"
cmake -S . -B build-tsan -DTESSARUNE_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mapfile -t thread_tests < <(ctest --test-dir build-tsan -N -L thread | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-tsan -j"$jobs" --target "${thread_tests[@]}"
TESSARUNE_THREAD_REPEAT=1000 TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L thread

# The file readers under libFuzzer with ASan + UBSan, 60 seconds each (clang, build-fuzz/).
echo "== fuzzers (build-fuzz/)"
scripts/run-fuzzers.sh 60

echo "== main build and tests (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
scripts/check-install.sh build
ctest --test-dir build --output-on-failure -j"$jobs" -LE long
