#!/usr/bin/env bash
# Quarvel, Qmmp and Audacious as whole programs in one run, under Xvfb with a PulseAudio null sink
# and a local live MP3 stream: time from exec to the first visible window (median of REPEATS,
# default 5), CPU over SECONDS (default 15) with the window shown and nothing playing and while
# playing the stream (for Quarvel also with its sound view off: what the analyser costs), peak RSS,
# and Quarvel's CPU while it also records what plays (--record on);
# printed as a table with ratios to Qmmp.
# One command from a clean clone: bench/app/run.sh (builds the player in build/default).
# PROGRAMS (a comma-separated subset of quarvel,qmmp,audacious,quarvel-play) tunes the run;
# quarvel-play, the headless player on the same stream, shows what the window adds while playing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export QUARVEL_SOURCE_DIR="$root"
if [[ -z "${QUARVEL_BIN_DIR:-}" ]]; then
    "$root/scripts/build" default quarvel quarvel-play quarvel_catalogue >/dev/null
    export QUARVEL_BIN_DIR="$root/build/default/bin"
fi
if [[ -z "${QUARVEL_BENCH_INSIDE:-}" ]]; then
    export QUARVEL_BENCH_INSIDE=1
    unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
    exec dbus-run-session -- xvfb-run -a -s '-screen 0 1280x800x24' bash "$0" "$@"
fi
source "$root/tests/e2e/lib/session.sh"
E2E_ROOT="$(mktemp -d /tmp/quarvel-bench.XXXXXX)"
source "$root/tools/streams/lib.sh"
qs_init
trap 'qs_cleanup; rm -rf "$E2E_ROOT"' EXIT
qs_start_pulse
mkdir -p "$QS_DIR/files"
qs_start_live_server "$QS_DIR/files"
e2e_loopback_catalogue "$QS_HTTP_PORT" "$E2E_ROOT/quarvel.dat" /live.mp3
/usr/bin/python3 "$root/bench/app/compare_programs.py" --quarvel "$QUARVEL_BIN_DIR/quarvel" \
    --quarvel-play "$QUARVEL_BIN_DIR/quarvel-play" \
    --quarvel-data "$E2E_ROOT/quarvel.dat" --stream "http://127.0.0.1:$QS_HTTP_PORT/live.mp3" \
    --repeats "${REPEATS:-5}" --seconds "${SECONDS_MEASURED:-15}" --programs "${PROGRAMS:-}"
