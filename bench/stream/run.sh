#!/usr/bin/env bash
# Compares quarvel-play with mpv, ffplay and Audacious on the same local live streams: time from
# launch to the start of continuous sound heard at a null sink (a first sound that breaks off
# again counts from the end of its break), CPU per second of steady playback, peak RSS. Every
# format plays with a burst on connect and without one (data only as it is made). Last, the time
# each server takes to answer a bare client and send it its first body bytes.
# One command from a clean clone: bench/stream/run.sh  (builds quarvel-play in build/default).
# REPEATS (default 5), STEADY_SECONDS (default 20), CPU_REPEATS (default 1), OBSERVE_SECONDS (how
# long each run is listened to after its first sound, default 3) and PLAYERS (a comma-separated
# subset of quarvel-play,mpv,ffplay,audacious) tune the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export QUARVEL_SOURCE_DIR="$root"
if [[ -z "${QUARVEL_BIN_DIR:-}" ]]; then
    "$root/scripts/build" default quarvel-play >/dev/null
    export QUARVEL_BIN_DIR="$root/build/default/bin"
fi
source "$root/tools/streams/lib.sh"
qs_init
mkdir -p "$QS_DIR/files"
qs_start_pulse
qs_start_live_server "$QS_DIR/files"
qs_start_icecast 65536
burst_port="$QS_ICE_PORT"
qs_start_icecast 0
plain_port="$QS_ICE_PORT"
http="http://127.0.0.1:$QS_HTTP_PORT"

streams=(
    "wma-asf/http+burst=$http/live.asf?burst=1"
    "wma-asf/http=$http/live.asf"
    "mp3/http+burst=$http/live.mp3?burst=1"
    "mp3/http=$http/live.mp3"
    "mp3/icecast+burst=http://127.0.0.1:$burst_port/tone.mp3"
    "mp3/icecast=http://127.0.0.1:$plain_port/tone.mp3"
    "aac/icecast+burst=http://127.0.0.1:$burst_port/tone.aac"
    "aac/icecast=http://127.0.0.1:$plain_port/tone.aac"
    "opus/icecast+burst=http://127.0.0.1:$burst_port/tone.opus"
    "opus/icecast=http://127.0.0.1:$plain_port/tone.opus"
)
dbus-run-session -- python3 "$root/bench/stream/compare_players.py" --sink "$QS_SINK" --work "$QS_DIR" \
    --quarvel-play "$QUARVEL_BIN_DIR/quarvel-play" --repeats "${REPEATS:-5}" \
    --steady-seconds "${STEADY_SECONDS:-20}" --cpu-repeats "${CPU_REPEATS:-1}" \
    --observe-seconds "${OBSERVE_SECONDS:-3}" --players "${PLAYERS:-}" "${streams[@]}"
# What no player can beat: when each server answers a bare client and sends its first body bytes.
echo
echo "A bare client's wait for each server (ms from the request; body reads as ms:bytes):"
python3 "$root/bench/stream/first_bytes.py" --repeats 3 "${streams[@]#*=}"
