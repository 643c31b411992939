#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the repository's .clang-format says, and lists
# those that are not (fix them with `clang-format -i FILE`).
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
# Every C and C++ suffix, in any case, as the layer check reads them (scripts/test_check_layers.py
# compares the two lists).
suffixes=(c cc cpp cxx c++ cppm ixx h hh hpp hxx h++ inl ipp tpp tcc)
sources=("${suffixes[@]/#/:(icase)*.}")
count=$(git ls-files -- "${sources[@]}" | wc -l)
# One clang-format run over every file (it goes on past a file that differs); each difference is
# reported as "FILE:LINE:COLUMN: error: …".
if report=$(git ls-files -z -- "${sources[@]}" | xargs -0 clang-format --dry-run --Werror 2>&1); then
    echo "check-format: $count files formatted"
    exit 0
fi
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ -z "$unformatted" ]; then
    echo "check-format: clang-format failed:" >&2
    echo "$report" >&2
    exit 1
fi
echo "check-format: these files differ from .clang-format (fix with clang-format -i FILE):" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
