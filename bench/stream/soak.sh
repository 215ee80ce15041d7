#!/usr/bin/env bash
# Soak test of the reconnecting player (not part of CI): quarvel-play plays a local live MP3 for
# SOAK_MINUTES (default 20) at a null sink while its server is restarted every RESTART_EVERY
# seconds (default 120, down for DOWN_SECONDS more, default 0) and stalled (SIGSTOP) every STALL_EVERY
# seconds (default 300, for STALL_SECONDS, default 15). Reports, per outage, the silence at the
# sink and the time from the server's return to sound; the reconnect count; the player's RSS
# every minute. Goals: under 2.5 s of silence after each return; RSS flat (under 1 MB growth
# after the first minute).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export QUARVEL_SOURCE_DIR="$root"
if [[ -z "${QUARVEL_BIN_DIR:-}" ]]; then
    "$root/scripts/build" default quarvel-play >/dev/null
    export QUARVEL_BIN_DIR="$root/build/default/bin"
fi
source "$root/tools/streams/lib.sh"
minutes="${SOAK_MINUTES:-20}"
restart_every="${RESTART_EVERY:-120}"
down="${DOWN_SECONDS:-0}"
stall_every="${STALL_EVERY:-300}"
stall_for="${STALL_SECONDS:-15}"
total=$((minutes * 60))

qs_init
qs_start_pulse
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
server=""
start_server() {
    python3 "$root/tools/streams/flaky_server.py" --port "$port" >"$QS_DIR/server.out" 2>/dev/null &
    server=$!
    QS_PIDS+=("$server")
    local _
    for _ in $(seq 100); do
        grep -q '^ready' "$QS_DIR/server.out" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
start_server
sleep 2.5 # a backlog for the first client's burst

log="$QS_DIR/player.log"
"$QUARVEL_BIN_DIR/quarvel-play" "http://127.0.0.1:$port/tone.mp3" --seconds "$total" >"$log" 2>&1 &
player=$!
QS_PIDS+=("$player")
events="$QS_DIR/events"
: >"$events"
rss="$QS_DIR/rss"
: >"$rss"
began="$(date +%s.%N)"
elapsed() { python3 -c "print($(date +%s.%N) - $began)"; }
next_restart=$restart_every
next_stall=$stall_every
next_rss=60
while kill -0 "$player" 2>/dev/null; do
    t="$(elapsed)"
    t="${t%.*}"
    if ((t >= total)); then break; fi
    if ((t >= next_rss)); then
        echo "$((t / 60)) $(awk '/VmRSS/ {print $2}' "/proc/$player/status")" >>"$rss"
        next_rss=$((next_rss + 60))
    fi
    if ((t >= next_stall)); then
        from="$(qs_recorded_seconds "$rec")"
        kill -STOP "$server"
        sleep "$stall_for"
        back="$(qs_recorded_seconds "$rec")"
        kill -CONT "$server"
        echo "stall $from $back" >>"$events"
        next_stall=$((next_stall + stall_every))
        ((next_restart - t < stall_for + 10)) && next_restart=$((next_restart + restart_every))
        continue
    fi
    if ((t >= next_restart)); then
        from="$(qs_recorded_seconds "$rec")"
        kill "$server"
        wait "$server" 2>/dev/null || true
        sleep "$down"
        start_server
        back="$(qs_recorded_seconds "$rec")"
        echo "restart $from $back" >>"$events"
        next_restart=$((next_restart + restart_every))
        continue
    fi
    sleep 1
done
wait "$player" || true
qs_stop_recorder

echo "reconnects (state 8 reports): $(grep -c ' state 8' "$log" || true)"
echo "RSS (minute kB):"
sed 's/^/  /' "$rss"
python3 - "$rec" "$events" "$rss" <<'PY'
import math, struct, sys
RATE, FRAME, BLOCK = 48000, 4, 480  # 10 ms blocks
data = open(sys.argv[1], "rb").read()
loud = []
for i in range(0, len(data) // FRAME - BLOCK, BLOCK):
    chunk = struct.unpack(f"<{BLOCK * 2}h", data[i * FRAME:(i + BLOCK) * FRAME])[0::2]
    loud.append(math.sqrt(sum(s * s for s in chunk) / BLOCK) > 100)
def silence(start, end):
    """Seconds of silence in [start, end) and the longest silent run there."""
    total = longest = run = 0
    for flag in loud[int(start * 100):int(end * 100)]:
        run = 0 if flag else run + 1
        total += 0 if flag else 1
        longest = max(longest, run)
    return total / 100, longest / 100
worst = 0.0
events = [line.split() for line in open(sys.argv[2])]
for index, (kind, start, back) in enumerate(events):
    start, back = float(start), float(back)
    # Up to the next fault, at most 60 s: the silence of the whole outage, and the silence after
    # the server was back (the reconnect's own cost).
    end = min(float(events[index + 1][1]) if index + 1 < len(events) else len(loud) / 100, start + 60)
    total, _ = silence(start, end)
    after, _ = silence(back, end)
    worst = max(worst, after)
    print(f"{kind:8s} at {start:7.1f} s (back at {back:7.1f} s): silence {total:5.2f} s in all, "
          f"{after:4.2f} s after the server returned")
rows = [line.split() for line in open(sys.argv[3])]
if len(rows) >= 2:
    growth = (int(rows[-1][1]) - int(rows[0][1])) / 1024
    print(f"RSS growth after the first minute: {growth:.2f} MB")
print(f"worst silence after a server's return: {worst:.2f} s (goal < 2.5 s)")
PY
