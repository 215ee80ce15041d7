#!/usr/bin/env bash
# The network link taken down and up under a playing stream, end to end, in a network namespace of
# the script's own (CI runs as root): loopback is the only link there, and the stream comes from a
# local server over it (its 550 Hz MP3). quarvel-play plays it into a private PulseAudio with a null sink (the
# sound server's socket is a file, which the namespace does not hide). The link going down is an
# outage at once, well before the stall watch's 10 s; the link coming back reconnects at once, not
# at the schedule's next step. Where no namespace can be had the script says so and is skipped.
set -euo pipefail
: "${QUARVEL_SOURCE_DIR:?}" "${QUARVEL_BIN_DIR:?}"

if [[ -z "${QS_IN_NAMESPACE:-}" ]]; then
    if ! unshare -n true 2>/dev/null; then
        echo "SKIP: no network namespace can be had here (unshare -n needs root or user namespaces)"
        exit 77
    fi
    QS_IN_NAMESPACE=1 exec unshare -n bash "$0" "$@"
fi

source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"
PLAY="$QUARVEL_BIN_DIR/quarvel-play"
CHECK="$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$QUARVEL_SOURCE_DIR/tests/sanitizers/tsan.supp}"

qs_init
ip link set lo up
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
now() { python3 -c 'import time; print(time.monotonic())'; }
reports() { grep -c "state $1\$" "$log" || true; }
# wait_report STATE SINCE BEFORE: seconds from SINCE until the player reports STATE once more than
# the BEFORE times it had; fails after 15 s.
wait_report() {
    local _
    for _ in $(seq 300); do
        if (($(reports "$1") > $3)); then
            python3 -c "import time; print(round(time.monotonic() - $2, 2))"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

qs_start_pulse
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"
mkdir -p "$QS_DIR/files"
qs_start_live_server "$QS_DIR/files" || { echo "the stream server did not start" >&2; exit 1; }
sleep 2 # the encoders' backlog, for a quick start

log="$QS_DIR/play.log"
timeout 90 "$PLAY" "http://127.0.0.1:$QS_HTTP_PORT/live.mp3" --seconds 40 >"$log" 2>&1 &
player=$!
QS_PIDS+=("$player")
wait_report 3 "$(now)" 0 >/dev/null || { cat "$log"; echo "FAIL: did not play" >&2; exit 1; }
sleep 3

# Down: an outage at once.
before="$(reports 8)"
down_at="$(now)"
ip link set lo down
if waited="$(wait_report 8 "$down_at" "$before")"; then
    python3 -c "import sys; sys.exit(0 if $waited < 3 else 1)" || fail "the outage came $waited s after the link went down"
    echo "ok: link down, reconnecting after $waited s (the stall watch would take 10 s)"
else
    fail "no outage reported after the link went down"
fi
# Long enough for the schedule's waits to grow past a few seconds.
sleep 8

# Up: reconnected at once.
before="$(reports 3)"
sound_from="$(qs_recorded_seconds "$rec")"
up_at="$(now)"
ip link set lo up
if waited="$(wait_report 3 "$up_at" "$before")"; then
    python3 -c "import sys; sys.exit(0 if $waited < 4 else 1)" || fail "playing again only $waited s after the link came back"
    echo "ok: link up, playing again after $waited s"
else
    fail "did not play again after the link came back"
fi
sleep 4
python3 "$CHECK" "$rec" --from "$(python3 -c "print($sound_from + 2)")" --to "$(qs_recorded_seconds "$rec")" --expect 550 ||
    fail "no tone after the link came back"
kill -INT "$player" 2>/dev/null || true
wait "$player" || true
sed 's/^/   /' "$log"
((failures == 0))
