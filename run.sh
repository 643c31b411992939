#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, into build/) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
# The tests are left out here (GoogleTest comes with ./test.sh's packages); the other settings are
# test.sh's, so that the two scripts share build/ without recompiling the game for each other.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTESSARUNE_UNITY_BUILD=ON -DTESSARUNE_TESTS=OFF >/dev/null
cmake --build build --target tessarune -j"$(nproc)"
exec build/tessarune "$@"
