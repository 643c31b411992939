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

# The file readers under libFuzzer with ASan + UBSan, 60 seconds each (clang, build-fuzz/).
echo "== fuzzers (build-fuzz/)"
scripts/run-fuzzers.sh 60

echo "== main build and tests (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE long
