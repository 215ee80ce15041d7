#!/usr/bin/env bash
# A hostile stream end to end: a FLAC whose middle frames claim a sample rate of 1 Hz, served over
# local HTTP and played by quarvel-play at a private PulseAudio null sink. Resampled to the
# stream's 44.1 kHz, each of those frames would be 361 MB of sound; the player must drop them,
# keep its peak memory under 150 MB, and play the tone around them.
set -euo pipefail
: "${QUARVEL_SOURCE_DIR:?}" "${QUARVEL_BIN_DIR:?}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_player_script

files="$QS_DIR/files"
mkdir -p "$files"
python3 "$QUARVEL_SOURCE_DIR/tools/streams/craft_flac.py" "$files/crafted.flac" --tone-seconds 1.5 --bogus-frames 20
qs_start_pulse
qs_start_live_server "$files"
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

limit_kb=$((150 * 1024))
# A sanitizer's shadow memory and quarantine are not the player's: its bound is wider, and still
# far below the gigabytes of the fault.
if ldd "$PLAY" | grep -qE 'lib(a|t)san'; then
    limit_kb=$((600 * 1024))
fi

log="$QS_DIR/crafted.log"
start="$(qs_recorded_seconds "$rec")"
"$PLAY" "http://127.0.0.1:$QS_HTTP_PORT/files/crafted.flac" --seconds 20 >"$log" 2>"$QS_DIR/crafted.err" &
player=$!
QS_PIDS+=("$player")
peak=0
for _ in $(seq 1200); do
    hwm="$(awk '/^VmHWM:/ {print $2}' "/proc/$player/status" 2>/dev/null || true)"
    [[ -z "$hwm" ]] && break
    ((hwm > peak)) && peak=$hwm
    if ((hwm > limit_kb)); then
        kill "$player" 2>/dev/null || true
        break
    fi
    sleep 0.05
done
kill -0 "$player" 2>/dev/null && kill "$player"
status=0
wait "$player" || status=$?
end="$(qs_recorded_seconds "$rec")"
echo "== crafted: exit $status, peak RSS $((peak / 1024)) MB (limit $((limit_kb / 1024)) MB)"
sed 's/^/   /' "$log"
((peak <= limit_kb)) || fail "peak RSS $((peak / 1024)) MB over $((limit_kb / 1024)) MB"
[[ "$status" == 0 ]] || fail "quarvel-play exited with $status"
grep -q '^ *[0-9.]* state 6$' "$log" || fail "the stream did not come to its end"
python3 "$CHECK" "$rec" --from "$start" --to "$end" --expect 440 || fail "no 440 Hz tone around the bogus frames"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "crafted stream checks passed"
