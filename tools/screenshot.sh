#!/usr/bin/env bash
# A picture of the game window after a given sequence of clicks and keys, for a reviewer to look at.
#   tools/screenshot.sh OUT.png [ACTION ...]
# Each ACTION is ROW,COL (a click on that cell of the board, left button), right:ROW,COL (right
# button) or key:NAME (an xdotool key name: space, BackSpace, Escape, ctrl+f ...). The board is the
# knight 6x6 game a fresh start shows (its About window is closed first); set CELL=33 for a 10x10 board. The game runs on a private X
# display (Xvfb) with a fresh home folder, and is built first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/screenshot.sh OUT.png [ROW,COL | right:ROW,COL | key:NAME ...]}
shift
case $out in /*) ;; *) out=$PWD/$out ;; esac
scripts/install-deps.sh build screenshot
if [ ! -x build/tessarune ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target tessarune -j"$(nproc)"
fi
home=$(mktemp -d /tmp/tessarune-shot.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"

export TESSARUNE_SHOT_OUT=$out TESSARUNE_SHOT_CELL=${CELL:-55} TESSARUNE_SHOT_HOME=$home
xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash -c '
    set -euo pipefail
    HOME=$TESSARUNE_SHOT_HOME XDG_DATA_HOME=$TESSARUNE_SHOT_HOME/data XDG_CONFIG_HOME=$TESSARUNE_SHOT_HOME/config \
    XDG_CACHE_HOME=$TESSARUNE_SHOT_HOME/cache XDG_RUNTIME_DIR=$TESSARUNE_SHOT_HOME/run QT_QPA_PLATFORM=xcb \
        build/tessarune >"$TESSARUNE_SHOT_HOME/program.log" 2>&1 &
    game=$!
    window=$(xdotool search --sync --onlyvisible --name "Jeu " | head -1)
    sleep 1
    # A first launch shows the About window: "Ok" (its default button) closes it.
    about=$(xdotool search --onlyvisible --name "propos de Tessarune" 2>/dev/null | head -1 || true)
    if [ -n "$about" ]; then
        xdotool windowfocus "$about" 2>/dev/null || true
        xdotool key Return
        sleep 0.5
    fi
    # The content (371 x 410) sits under the menu bar; the board canvas is at (20, 14) in it.
    height=$(xdotool getwindowgeometry --shell "$window" | sed -n "s/^HEIGHT=//p")
    top=$((height - 410 + 14))
    cell=$TESSARUNE_SHOT_CELL
    for action in "$@"; do
        case $action in
            key:*) xdotool windowfocus "$window" 2>/dev/null || true; xdotool key "${action#key:}" ;;
            right:*|[0-9]*)
                button=1
                [ "${action#right:}" != "$action" ] && button=3 && action=${action#right:}
                row=${action%,*} col=${action#*,}
                xdotool mousemove --window "$window" $((20 + col * cell + cell / 2)) $((top + row * cell + cell / 2)) \
                    click "$button" ;;
            *) echo "screenshot: unknown action $action" >&2; exit 2 ;;
        esac
        sleep 0.4
    done
    sleep 1
    import -window "$window" "$TESSARUNE_SHOT_OUT"
    # SIGTERM is the game'"'"'s ordinary quit, which it refuses while a search runs.
    kill "$game" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
' screenshot "$@"
echo "screenshot: $out"
