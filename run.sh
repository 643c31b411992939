#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, into build/) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tessarune -j"$(nproc)"
exec build/tessarune "$@"
