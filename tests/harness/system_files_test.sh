#!/usr/bin/env bash
# scripts/system-files.sh on files of this test's own: `compare` passes while nothing changed, and
# fails naming each file replaced or removed since `record`, and no other. The file put in another's
# place is the same in all but its inode, as a device made again by hand would be.
#   system_files_test.sh SCRIPT SCRATCH
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 SCRIPT SCRATCH" >&2; exit 2; }
script=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"

fail() {
    echo "system_files_test: $1" >&2
    [ ! -s errors ] || { echo "It said:" >&2; cat errors >&2; }
    exit 1
}

printf 'kept' >kept
printf 'replaced' >replaced
printf 'removed' >removed
bash "$script" record list "$scratch/kept" "$scratch/replaced" "$scratch/removed"

bash "$script" compare list 2>errors || fail "compare failed while nothing had changed"
[ ! -s errors ] || fail "compare named a file while nothing had changed"

# The new file is made while the old one still holds its inode, so the two cannot share one.
printf 'replaced' >replaced.new
chmod --reference=replaced replaced.new
mv replaced.new replaced
rm removed
status=0
bash "$script" compare list 2>errors || status=$?
[ "$status" -ne 0 ] || fail "compare exited 0 after a file was replaced and another removed"
grep -qF "$scratch/replaced changed" errors || fail "compare did not name the replaced file"
grep -qF "$scratch/removed is gone" errors || fail "compare did not name the removed file"
! grep -qF "$scratch/kept" errors || fail "compare named the file left alone"
echo "system_files_test: unchanged passed; replaced and removed both named"
