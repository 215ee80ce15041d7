#!/usr/bin/env bash
# Takes the station finder's screenshots for docs/: the finder narrowed to a state of a country of
# the shipped catalogue with a station selected, and the station editor opened on that station.
# Usage: tools/screenshots/finder_shots.sh BIN_DIR [DOCS_DIR]. Runs privately (D-Bus, Xvfb).
# QUARVEL_SHOT_SCALE=2 takes them on a screen of device pixel ratio 2 (finder-narrowed-2x.png,
# editor-edit-2x.png).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: finder_shots.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
scale="${QUARVEL_SHOT_SCALE:-1}"
export QT_SCALE_FACTOR="$scale"
suffix=""
[[ $scale == 1 ]] || suffix="-${scale}x"

cp "$QUARVEL_BIN_DIR/quarvel.dat" "$QUARVEL_DATA_DIR/quarvel.dat"
"$QUARVEL_BIN_DIR/quarvel" &
E2E_PIDS+=("$!")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
main="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
click() {
    local X Y WINDOW SCREEN
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")"
    timeout 5 xdotool mousemove "$((X + $2 * scale))" "$((Y + $3 * scale))" click 1
    sleep 0.3
}
key() {
    timeout 5 xdotool key --delay 150 "$@"
    sleep 0.3
}
click "$main" 258 81
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Playlist$") -ge 1 ]]' 10 || e2e_fail "no playlist window"
click "$(timeout 5 xdotool search --onlyvisible --name '^Quarvel Playlist$' | head -1)" 23 233
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -ge 1 ]]' 10 || e2e_fail "no finder"
finder="$(timeout 5 xdotool search --onlyvisible --name '^Get your favorite radio stations$' | head -1)"
timeout 5 xdotool windowmove "$finder" 20 20 windowfocus --sync "$finder"
sleep 0.5
# A chosen list hands the focus to the next one it fills: country, then state, then city.
key alt+c
timeout 5 xdotool type --delay 60 "Germ"
sleep 0.5
timeout 5 xdotool type --delay 60 "Nord"
sleep 0.5
key Tab Down Down Return
timeout 5 xdotool mousemove 1200 780
sleep 1
import -window "$finder" "$DOCS_DIR/finder-narrowed$suffix.png"

key Tab Tab Tab Tab space
e2e_wait_for '[[ $(e2e_visible_windows "^Edit the Station$") -ge 1 ]]' 10 || e2e_fail "no editor"
editor="$(timeout 5 xdotool search --onlyvisible --name '^Edit the Station$' | head -1)"
timeout 5 xdotool windowmove "$editor" 60 60
sleep 1
import -window "$editor" "$DOCS_DIR/editor-edit$suffix.png"
key Escape
echo "wrote $DOCS_DIR/finder-narrowed$suffix.png and $DOCS_DIR/editor-edit$suffix.png"
