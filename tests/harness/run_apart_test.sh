#!/usr/bin/env bash
# cmake/run_apart.sh on a stand-in for a test program, one case of a table each: what the stand-in
# prints as QTest's totals, how its process ends, and the status CTest must get (77 is a skip): a skip
# only when nothing failed and the process exited 0, whatever its totals said before a non-zero exit.
#   run_apart_test.sh SCRIPT SCRATCH
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 SCRIPT SCRATCH" >&2; exit 2; }
script=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

program="$scratch/program"
cat >"$program" <<'PROGRAM'
#!/usr/bin/env bash
[ "$1" = "function" ] || { echo "stand-in: run for '$1', not for the function named" >&2; exit 99; }
[ -z "$TOTALS" ] || echo "$TOTALS"
echo "********* Finished testing of StandIn *********"
if [ "$END" = "killed" ]; then kill -KILL $$; fi
exit "$END"
PROGRAM
chmod +x "$program"

# case | totals printed | end: an exit status, or killed | status expected
cases=(
    "skipped|Totals: 1 passed, 0 failed, 2 skipped, 0 blacklisted, 1ms|0|77"
    "skipped, then a report at exit|Totals: 1 passed, 0 failed, 2 skipped, 0 blacklisted, 1ms|23|23"
    "passed|Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 1ms|0|0"
    "a row failed beside a skipped one|Totals: 1 passed, 1 failed, 1 skipped, 0 blacklisted, 1ms|1|1"
    "killed before its totals||killed|137"
    "77 of its own, nothing skipped|Totals: 1 passed, 0 failed, 0 skipped, 0 blacklisted, 1ms|77|1"
)
failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r name totals end expected <<<"$row"
    status=0
    TOTALS=$totals END=$end bash "$script" "$program" function >"$scratch/output" 2>"$scratch/errors" ||
        status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: $name: exit status $status, not $expected" >&2
        cat "$scratch/errors" >&2
        failed=1
    elif ! grep -qxF "********* Finished testing of StandIn *********" "$scratch/output" ||
        { [ -n "$totals" ] && ! grep -qxF "$totals" "$scratch/output"; }; then
        echo "FAIL: $name: the program's output was not passed on" >&2
        failed=1
    else
        echo "PASS: $name ($status)"
    fi
done
exit "$failed"
