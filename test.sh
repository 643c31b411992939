#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite in four stages:
#   1. build-asan/  the whole program under AddressSanitizer + UndefinedBehaviorSanitizer, leaks
#                   detected: every test but the `long` ones (clang, with libFuzzer's coverage so that
#                   the fuzz targets come from this build too);
#   2. build-tsan/  under ThreadSanitizer: the end-to-end tests once, the `thread` tests repeating each
#                   scenario 1000 times;
#   3. the libFuzzer targets of build-asan/, side by side for 60 seconds in all;
#   4. build/       the Release build and every test, `long` ones included: its summary ends the output.
# A failure stops the script and names the stage; so does a stage whose tests removed or changed one of
# the system's files they read (a device under /dev). JOBS overrides the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build test
scripts/check-format.sh
scripts/check-layers.py
jobs=${JOBS:-$(nproc)}

stage="installing"
# The system's files that the tests read (the devices under /dev), as they are before any test runs:
# each stage fails when its tests removed or changed one (scripts/system-files.sh says which, and how
# to put it back).
system_files=$(mktemp)
trap 'status=$?; rm -f "$system_files"
      [ "$status" -eq 0 ] || echo "test.sh: FAILED in stage \"$stage\" (exit $status)" >&2' EXIT
scripts/system-files.sh record "$system_files"
begin() {
    stage=$1
    echo
    echo "== $stage"
}
# Runs a stage's tests, then fails if they changed a system file, whatever their own outcome.
run_tests() {
    local status=0
    "$@" || status=$?
    scripts/system-files.sh compare "$system_files" || status=1
    return "$status"
}

# The sanitizer builds: clang, light optimisation and line tables only (enough for the reports' stacks),
# the assertions kept (the thread rules' among them), linked by lld, each library compiled as one unit,
# no benchmarks, the tests on (they are off by default).
sanitized=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARUNE_TESTS=ON
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DTESSARUNE_ASSERTS=ON
           -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DTESSARUNE_UNITY_BUILD=ON -DTESSARUNE_BENCHMARKS=OFF
           -DTESSARUNE_ENGINE_ONLY=OFF)

begin "whole program and tests under ASan + UBSan (build-asan/)"
cmake -S . -B build-asan "${sanitized[@]}" -DTESSARUNE_SANITIZE=address,undefined -DTESSARUNE_FUZZ=ON \
      >/dev/null
cmake --build build-asan -j"$jobs"
# Leaks are reported; tests/lsan.supp says what is left out and why (a library's own leak).
ASAN_OPTIONS="detect_leaks=1" LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1" \
    run_tests ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE long

# A ThreadSanitizer report fails the run (halt_on_error); tests/tsan.supp says what is left out and why.
begin "end-to-end and thread tests under TSan (build-tsan/)"
cmake -S . -B build-tsan "${sanitized[@]}" -DTESSARUNE_SANITIZE=thread >/dev/null
# Their executables: a test is named after its program, and a second run of a program (at another
# screen scale, say) has a name of its own that is no target. (CTest names a test's command only once
# the program is built, so the names are matched against the build's targets.)
mapfile -t tsan_tests < <(ctest --test-dir build-tsan -N -L 'thread|e2e' -LE long |
                          sed -n 's/^ *Test *#[0-9]*: //p')
declare -A is_target=()
while read -r target; do is_target[$target]=1; done < <(cmake --build build-tsan --target help |
                                                       sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
tsan_targets=()
for test in "${tsan_tests[@]}"; do
    [ -z "${is_target[$test]:-}" ] || tsan_targets+=(--target "$test")
done
if [ ${#tsan_targets[@]} -eq 0 ]; then
    echo "test.sh: no test program found for the ThreadSanitizer stage" >&2
    exit 1
fi
cmake --build build-tsan -j"$jobs" "${tsan_targets[@]}"
TESSARUNE_THREAD_REPEAT=1000 \
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    run_tests ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L 'thread|e2e' -LE long

begin "fuzzers, 60 s side by side (build-asan/)"
run_tests scripts/run-fuzzers.sh 60 build-asan

begin "Release build and every test (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTESSARUNE_UNITY_BUILD=ON -DTESSARUNE_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
run_tests scripts/check-install.sh build
run_tests ctest --test-dir build --output-on-failure -j"$jobs"
