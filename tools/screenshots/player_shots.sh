#!/usr/bin/env bash
# Takes the player's screenshots for docs/: the full view with the docked playlist while a local
# test stream plays (with the analyser, then the scope), and the mini bar. Usage: tools/screenshots/player_shots.sh BIN_DIR [DOCS_DIR]
# Runs everything privately (D-Bus, Xvfb, PulseAudio null sink, a loopback stream server).
# QUARVEL_SHOT_SCALE=2 takes the full view and the mini bar on a screen of device pixel ratio 2
# instead (player-full-playing-2x.png, player-minibar-2x.png).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: player_shots.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"
qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
scale="${QUARVEL_SHOT_SCALE:-1}"
export QT_SCALE_FACTOR="$scale"
at() { echo $((X + $1 * scale)) $((Y + $2 * scale)); }

qs_start_pulse
mkdir -p "$QS_DIR/files"
# A sound with something to show: a bass, a tone and a high partial that swell, over pink noise.
ffmpeg -nostdin -loglevel error -f lavfi \
    -i "aevalsrc=0.22*sin(2*PI*110*t)*(0.6+0.4*sin(2*PI*2*t))+0.12*sin(2*PI*440*t)*(0.5+0.5*sin(2*PI*0.7*t))+0.08*sin(2*PI*1320*t)*(0.5+0.5*sin(2*PI*3*t))+0.04*sin(2*PI*3520*t):s=44100:d=60" \
    -f lavfi -i "anoisesrc=color=pink:amplitude=0.1:d=60:r=44100" -filter_complex "amix=inputs=2:normalize=0" \
    -ac 2 -b:a 128k "$QS_DIR/files/sound.mp3"
qs_start_live_server "$QS_DIR/files"
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
{
    echo "Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo"
    echo "Radio Loopback,101.1,Jazz,,,,http://127.0.0.1:$QS_HTTP_PORT/files/sound.mp3,Oslo,,Norway,English,"
    grep -v -e '^#' -e '^$' "$QUARVEL_SOURCE_DIR/data/stations.csv" | sed -n '2,8p'
} >"$sources/stations.csv"
{
    echo "Radio Loopback"
    grep -v -e '^#' -e '^$' "$QUARVEL_SOURCE_DIR/data/stations.csv" | sed -n '2,6p' | python3 -c '
import csv, sys
for row in csv.reader(sys.stdin):
    print(row[0])'
} >"$sources/playlist.csv"
"$QUARVEL_BIN_DIR/../data/quarvel_catalogue" build --sources "$sources" --version 1 \
    --output "$QUARVEL_DATA_DIR/quarvel.dat" >/dev/null
mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
printf '[General]\nUpdate%%20Server=http://127.0.0.1:9/\n[Windows]\nPLVisible=1\nPlayer%%20Left=40\nPlayer%%20Top=30\nPlayer%%20Right=340\nPlayer%%20Bottom=134\n' \
    >"$XDG_CONFIG_HOME/Tolvane Global/Quarvel.conf"

"$QUARVEL_BIN_DIR/quarvel" &
E2E_PIDS+=("$!")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
window="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"
timeout 5 xdotool mousemove $(at 47 90) click 1
e2e_wait_for 'grep -q "You are tuned to" "$QUARVEL_STATUS_LOG"' 15 ||
    e2e_fail "never tuned in; status: $(cat "$QUARVEL_STATUS_LOG")"
timeout 5 xdotool mousemove 700 500
# Past the first seconds, when a busy machine can let the sound run dry once.
sleep 3
if ((scale != 1)); then
    import -window root -crop $((380 * scale))x$((400 * scale))+0+0 "$DOCS_DIR/player-full-playing-${scale}x.png"
    timeout 5 xdotool mousemove $(at 276 10) click 1
    timeout 5 xdotool mousemove 900 700
    sleep 1.5
    import -window root -crop $((380 * scale))x$((300 * scale))+0+0 "$DOCS_DIR/player-minibar-${scale}x.png"
    echo "wrote $DOCS_DIR/player-full-playing-${scale}x.png and $DOCS_DIR/player-minibar-${scale}x.png"
    exit 0
fi
import -window root -crop 380x400+0+0 "$DOCS_DIR/player-full-playing.png"
# A click on the analyser turns it into the scope; two more (scope, off) bring the analyser back.
timeout 5 xdotool mousemove $(at 237 26) click 1
timeout 5 xdotool mousemove 700 500
sleep 1
import -window root -crop 380x140+0+0 "$DOCS_DIR/player-scope.png"
timeout 5 xdotool mousemove $(at 237 26) click 1 sleep 0.5 click 1
timeout 5 xdotool mousemove $(at 276 10) click 1
timeout 5 xdotool mousemove 700 500
sleep 1.5
import -window root -crop 380x300+0+0 "$DOCS_DIR/player-minibar.png"
echo "wrote $DOCS_DIR/player-full-playing.png, $DOCS_DIR/player-scope.png and $DOCS_DIR/player-minibar.png"
