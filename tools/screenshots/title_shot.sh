#!/usr/bin/env bash
# Takes docs/player-stream-title.png: the full view while a local Icecast station plays and its
# title, changed through Icecast's admin interface, follows the station's name in the status
# line. Usage: tools/screenshots/title_shot.sh BIN_DIR [DOCS_DIR]
# Runs everything privately (D-Bus, Xvfb, PulseAudio null sink, a loopback Icecast).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: title_shot.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"
qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"

qs_start_pulse
qs_start_icecast 65536
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
{
    echo "Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo"
    echo "Radio Loopback,101.1,Jazz,,,,http://127.0.0.1:$QS_ICE_PORT/tone.mp3,Oslo,,Norway,English,"
} >"$sources/stations.csv"
echo "Radio Loopback" >"$sources/playlist.csv"
"$QUARVEL_BIN_DIR/../data/quarvel_catalogue" build --sources "$sources" --version 1 \
    --output "$QUARVEL_DATA_DIR/quarvel.dat" >/dev/null
mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
printf '[Windows]\nPLVisible=0\nPlayer%%20Left=40\nPlayer%%20Top=30\nPlayer%%20Right=340\nPlayer%%20Bottom=134\n' \
    >"$XDG_CONFIG_HOME/Tolvane Global/Quarvel.conf"

"$QUARVEL_BIN_DIR/quarvel" &
E2E_PIDS+=("$!")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
window="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"
timeout 5 xdotool mousemove $((X + 47)) $((Y + 90)) click 1
e2e_wait_for 'grep -q "You are tuned to" "$QUARVEL_STATUS_LOG"' 15 ||
    e2e_fail "never tuned in; status: $(cat "$QUARVEL_STATUS_LOG")"
timeout 5 curl -s -o /dev/null -u admin:quarvel \
    "http://127.0.0.1:$QS_ICE_PORT/admin/metadata?mount=/tone.mp3&mode=updinfo&charset=ISO-8859-1&song=Caf%E9%20Quartet%20-%20Night%20Tones"
e2e_wait_for 'grep -q "Night Tones" "$QUARVEL_STATUS_LOG"' 5 ||
    e2e_fail "the title did not reach the status line; status: $(cat "$QUARVEL_STATUS_LOG")"
timeout 5 xdotool mousemove 700 500
# The status line scrolls: wait until the title has scrolled into view.
sleep "${SHOT_DELAY:-9}"
import -window root -crop 380x160+0+0 "$DOCS_DIR/player-stream-title.png"
grep "Night Tones" "$QUARVEL_STATUS_LOG" | tail -1
echo "wrote $DOCS_DIR/player-stream-title.png"
