#!/usr/bin/env bash
# Runs one function of a Qt Test program as a CTest test of its own (tessarune_test's ROOT_ONLY and
# KERNEL_DEPENDENT), and tells CTest that it skipped, by exit status 77 (the test's SKIP_RETURN_CODE),
# only when the program exited 0 after totals that say nothing failed and something skipped.
#   run_apart.sh PROGRAM FUNCTION
# The status read is the process's own, known only once it has ended: a report at its exit (a
# sanitizer's leaks, a handler registered with atexit) replaces what its main returned, and then the
# test fails, whatever the totals said. Any other status is passed on as it is, but a 77 of the
# program's own, which is no skip.
set -uo pipefail
# The reading loop runs in this shell, so that what it saw is known after the pipe.
shopt -s lastpipe

if [ $# -ne 2 ]; then
    echo "usage: $0 PROGRAM FUNCTION" >&2
    exit 2
fi

skipped=0
# Its output is passed on as it comes, line by line, its errors untouched.
"$1" "$2" | while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line"
    if [[ $line =~ ^Totals:\ [0-9]+\ passed,\ 0\ failed,\ [1-9][0-9]*\ skipped ]]; then
        skipped=1
    fi
done
status=${PIPESTATUS[0]}

if [ "$status" -eq 0 ] && [ "$skipped" -eq 1 ]; then
    exit 77
fi
if [ "$status" -eq 77 ]; then
    echo "run_apart: $1 $2 exited 77 without a skip" >&2
    exit 1
fi
exit "$status"
