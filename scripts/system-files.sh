#!/usr/bin/env bash
# The system's files that the tests read, recorded before they run and compared after: a test that
# removes, replaces or changes one (a write through a link it made at a game file's place, say) fails
# the stage that ran it, with a message naming the file and how to put it back.
#   scripts/system-files.sh record LIST [FILE...]   writes to LIST what each FILE is (by default the
#                                                   devices under /dev that the tests, or the
#                                                   libraries they use, read)
#   scripts/system-files.sh compare LIST            fails, naming each file of LIST that changed or
#                                                   is gone since
# What is compared: the file's type, its device numbers, mode, owner and inode, so a device put back
# by hand still differs from the one recorded until LIST is recorded again.
set -euo pipefail

usage() {
    echo "usage: $0 record LIST [FILE...] | compare LIST" >&2
    exit 2
}

# One line: type, device numbers (major:minor, hexadecimal), mode (octal), owner:group and inode.
# Nothing is sent to /dev/null here: with /dev/null gone, a redirection to it would make an ordinary
# file in its place and hide what the tests did.
describe() {
    if [ -e "$1" ] || [ -L "$1" ]; then
        stat -c '%F|%t:%T|%a|%U:%G|%i' -- "$1"
    else
        echo "missing"
    fi
}

# What puts `path` back as `was` describes it, for the message.
restore_hint() {
    local path=$1 was=$2 type numbers mode owner
    IFS='|' read -r type numbers mode owner _ <<<"$was"
    case "$type" in
    "character special file" | "block special file")
        local kind=c
        [ "$type" = "character special file" ] || kind=b
        local major=$((16#${numbers%%:*})) minor=$((16#${numbers##*:}))
        echo "Put it back as root: rm -f '$path' && mknod -m $mode '$path' $kind $major $minor &&" \
             "chown $owner '$path'"
        ;;
    *)
        echo "It was a $type, mode $mode, owned by $owner."
        ;;
    esac
}

[ $# -ge 2 ] || usage
action=$1 list=$2
shift 2
case "$action" in
record)
    [ $# -gt 0 ] || set -- /dev/null /dev/zero /dev/full /dev/random /dev/urandom
    : >"$list"
    for path in "$@"; do printf '%s\t%s\n' "$path" "$(describe "$path")" >>"$list"; done
    ;;
compare)
    [ $# -eq 0 ] || usage
    changed=0
    while IFS=$'\t' read -r path was; do
        now=$(describe "$path")
        [ "$now" != "$was" ] || continue
        changed=1
        if [ "$now" = "missing" ]; then
            echo "system-files: $path is gone: a test removed it. $(restore_hint "$path" "$was")" >&2
        else
            echo "system-files: $path changed: it was ${was//|/ }, it is now ${now//|/ }" \
                 "(type, device numbers, mode, owner, inode). $(restore_hint "$path" "$was")" >&2
        fi
    done <"$list"
    exit "$changed"
    ;;
*)
    usage
    ;;
esac
