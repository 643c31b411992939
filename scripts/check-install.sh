#!/usr/bin/env bash
# Installs a build into a temporary prefix as a packager would, checks that each file is in its standard
# place, moves the installed tree elsewhere, and starts the installed game there once, offscreen, on a
# fresh home: it must open, end on SIGTERM with exit code 0 and write its preferences as it quits.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/check-install.sh BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
work=$(mktemp -d)
game=""
cleanup() {
    if [ -n "$game" ]; then kill -KILL "$game" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# The game finds its data from its own folder, so the installed tree works wherever it is moved.
mv "$work/prefix" "$work/moved"
prefix=$work/moved

# The files, each in its place.
[ -x "$prefix/bin/tessarune" ] || fail "bin/tessarune is missing"
for asset in "$build"/Resources/*; do
    cmp -s "$asset" "$prefix/share/tessarune/${asset##*/}" ||
        fail "share/tessarune/${asset##*/} is missing or differs from the build's"
done
desktop=$prefix/share/applications/org.tessarune.Tessarune.desktop
cmp -s "$desktop" app/linux/org.tessarune.Tessarune.desktop ||
    fail "share/applications/org.tessarune.Tessarune.desktop is missing or differs from app/linux/"
cmp -s "$prefix/share/mime/packages/org.tessarune.Tessarune.xml" app/linux/org.tessarune.Tessarune.xml ||
    fail "share/mime/packages/org.tessarune.Tessarune.xml is missing or differs from app/linux/"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = org.tessarune.Tessarune ] || fail "the launcher's icon is '$icon'"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for size in 128x128 256x256 384x384; do
    file=$prefix/share/icons/hicolor/$size/apps/$icon.png
    [ -f "$file" ] || fail "share/icons/hicolor/$size/apps/$icon.png is missing"
    [ "$(png_size "$file")" = "$size" ] || fail "the $size icon is $(png_size "$file")"
done
# Nothing in the game points back to the build folder (texts are UTF-8 or, for Qt, UTF-16).
if strings "$prefix/bin/tessarune" | grep -qF "$build" ||
    strings -el "$prefix/bin/tessarune" | grep -qF "$build"; then
    fail "bin/tessarune holds the build folder's path"
fi

# One launch on a fresh home, offscreen.
home=$work/home
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
prefs="$home/data/org.tessarune.Tessarune Datas/Tessarune Prefs.txt"
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/tessarune" >"$work/game.log" 2>&1 &
game=$!
# The game is up once its window has set SIGTERM to quit it (caught-signal mask in /proc, SIGTERM is
# bit 14); a SIGTERM before that would kill it instead.
catches_sigterm() {
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$game/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
deadline=$((SECONDS + 60))
until catches_sigterm; do
    kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended before its window opened"; }
    ((SECONDS < deadline)) || { cat "$work/game.log" >&2; fail "the game's window did not open within 60 s"; }
    sleep 0.1
done
[ ! -e "$prefs" ] || fail "the preferences were written before the quit"
kill -TERM "$game"
deadline=$((SECONDS + 30))
while kill -0 "$game" 2>/dev/null; do
    ((SECONDS < deadline)) || { cat "$work/game.log" >&2; fail "the game did not quit within 30 s of SIGTERM"; }
    sleep 0.1
done
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game quit with exit code $status"; }
[ -s "$prefs" ] || fail "the game quit without writing its preferences"
echo "check-install: installed, moved, started and quit cleanly"
