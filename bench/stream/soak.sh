#!/usr/bin/env bash
# Soak test of the reconnecting player (not part of CI): quarvel-play plays a local live MP3 for
# SOAK_MINUTES (default 60) at a null sink while
#   - its station server is restarted every RESTART_EVERY seconds (default 120, down for
#     DOWN_SECONDS more, default 0),
#   - the station server is stalled (SIGSTOP) every STALL_EVERY seconds (default 300, for
#     STALL_SECONDS, default 15),
#   - the sound server is killed SOUND_RESTARTS times (default 2, spread over the run, away for
#     SOUND_DOWN_SECONDS, default 2) and a new one started; the recording follows to its monitor.
# Reports, per outage, the silence at the sink, the silence after the server (station or sound)
# was back and the time from its return to sound; the reconnect count; the player's RSS every
# RSS_EVERY seconds (default 60). Goals: under 2.5 s of silence after every return; RSS within
# 1 MB from minute RSS_FROM_MINUTE (default 5, at most half the run) to the end. Exit status 1
# when a goal is missed.
#
# SOAK_WRAP runs the player under a tool (e.g. "heaptrack -o /tmp/soak"); the RSS is then read
# from the player process beneath it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export QUARVEL_SOURCE_DIR="$root"
if [[ -z "${QUARVEL_BIN_DIR:-}" ]]; then
    "$root/scripts/build" default quarvel-play >/dev/null
    export QUARVEL_BIN_DIR="$root/build/default/bin"
fi
source "$root/tools/streams/lib.sh"
minutes="${SOAK_MINUTES:-60}"
restart_every="${RESTART_EVERY:-120}"
down="${DOWN_SECONDS:-0}"
stall_every="${STALL_EVERY:-300}"
stall_for="${STALL_SECONDS:-15}"
sound_restarts="${SOUND_RESTARTS:-2}"
sound_down="${SOUND_DOWN_SECONDS:-2}"
rss_every="${RSS_EVERY:-60}"
rss_from="${RSS_FROM_MINUTE:-5}"
total=$((minutes * 60))
((rss_from * 2 > minutes)) && rss_from=$((minutes / 2))

# The sound server's outages: evenly spread, each moved off the other faults' times so that
# every outage is measured on its own.
sound_at=()
for ((k = 1; k <= sound_restarts; k++)); do
    at=$(((2 * k - 1) * total / (2 * sound_restarts)))
    for _ in $(seq 10); do
        near=0
        for fault in "$restart_every $((down + 10))" "$stall_every $((stall_for + 10))"; do
            read -r every lasts <<<"$fault"
            offset=$((at % every))
            ((offset < lasts || every - offset < 10)) && near=1
        done
        ((near)) || break
        at=$((at + 5))
    done
    sound_at+=("$at")
done

qs_init
qs_start_pulse
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"
recording_began="$(date +%s.%N)"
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
# restart_sound_server: kills our own daemon by its pid, as a crash would, and starts a new one
# after SOUND_DOWN_SECONDS, first on a socket of the script's own: the recording, padded with the
# silence of the wall-clock gap so that its position stays the time since it began, goes on at
# the new monitor before the player can find the server. Sets sound_back: the recorded seconds
# when the player's socket opened.
restart_sound_server() {
    local pid
    pid="$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
    kill -KILL "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    qs_stop_recorder
    sleep "$sound_down"
    local socket="$XDG_RUNTIME_DIR/soak-recorder"
    qs_start_pulse "$socket"
    python3 - "$rec" "$recording_began" "$(date +%s.%N)" <<'PY'
import os, sys
path, began, now = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
missing = int((now - began) * 48000) * 4 - os.path.getsize(path)
if missing > 0:
    with open(path, "ab") as out:
        out.write(bytes(missing))
PY
    PULSE_SERVER="unix:$socket" qs_start_recorder "$rec" append
    qs_open_pulse "$socket"
    sound_back="$(qs_recorded_seconds "$rec")"
}
start_server
sleep 2.5 # a backlog for the first client's burst

log="$QS_DIR/player.log"
# shellcheck disable=SC2086 # SOAK_WRAP is a command line
${SOAK_WRAP:-} "$QUARVEL_BIN_DIR/quarvel-play" "http://127.0.0.1:$port/tone.mp3" --seconds "$((total + 5))" >"$log" 2>&1 &
player=$!
QS_PIDS+=("$player")
player_rss() {
    local pid="$player" child
    if [[ -n "${SOAK_WRAP:-}" ]]; then
        for child in $(pgrep -P "$player") $(pgrep -P "$player" | xargs -r -n1 pgrep -P); do
            [[ "$(cat "/proc/$child/comm" 2>/dev/null)" == quarvel-play ]] && pid="$child"
        done
    fi
    # Total, then its anonymous, file and shared-memory parts (kB), and the thread count.
    awk '/^(VmRSS|RssAnon|RssFile|RssShmem|Threads):/ {printf "%s ", $2} END {print ""}' \
        "/proc/$pid/status" 2>/dev/null || echo 0
}
events="$QS_DIR/events"
: >"$events"
rss="$QS_DIR/rss"
: >"$rss"
echo "soak: $minutes min; station server restarts every $restart_every s, stalls every $stall_every s for" \
    "$stall_for s; sound server restarts at ${sound_at[*]:-none} s" >&2
began="$(date +%s.%N)"
elapsed() { python3 -c "print($(date +%s.%N) - $began)"; }
next_restart=$restart_every
next_stall=$stall_every
next_rss=$rss_every
next_sound=0
while kill -0 "$player" 2>/dev/null; do
    t="$(elapsed)"
    t="${t%.*}"
    if ((t >= total)); then break; fi
    if ((t >= next_rss)); then
        echo "$t $(player_rss)" >>"$rss"
        next_rss=$((next_rss + rss_every))
    fi
    if ((next_sound < ${#sound_at[@]} && t >= sound_at[next_sound])); then
        from="$(qs_recorded_seconds "$rec")"
        restart_sound_server
        echo "sound $from $sound_back" >>"$events"
        next_sound=$((next_sound + 1))
        continue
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
        qs_forget "$server"
        sleep "$down"
        start_server
        back="$(qs_recorded_seconds "$rec")"
        echo "restart $from $back" >>"$events"
        next_restart=$((next_restart + restart_every))
        continue
    fi
    sleep 1
done
ended_at="$(qs_recorded_seconds "$rec")" # the player stops a few seconds later, not a fault's silence
wait "$player" || true
qs_stop_recorder

echo "reconnects (state 8 reports): $(grep -c ' state 8$' "$log" || true);" \
    "waits for the sound server (state 9 reports): $(grep -c ' state 9$' "$log" || true)"
python3 -W ignore::DeprecationWarning - "$rec" "$events" "$rss" "$rss_from" "$ended_at" <<'PY'
import audioop, sys
BYTES_PER_SECOND, BLOCK = 192000, 1920  # s16 stereo at 48 kHz; 10 ms blocks
loud = []
with open(sys.argv[1], "rb") as recording:
    while True:
        chunk = recording.read(BLOCK * 1000)
        if not chunk:
            break
        for i in range(0, len(chunk) - BLOCK + 1, BLOCK):
            loud.append(audioop.rms(chunk[i:i + BLOCK], 2) > 100)
def silence(start, end):
    """Seconds of silence in [start, end)."""
    return sum(1 for flag in loud[int(start * 100):int(end * 100)] if not flag) / 100
def sound_after(back, end, run=20):
    """Seconds from `back` to the first 200 ms of unbroken sound before `end`, or None."""
    streak = 0
    for index in range(int(back * 100), min(int(end * 100), len(loud))):
        streak = streak + 1 if loud[index] else 0
        if streak == run:
            return max(0.0, (index - run + 1) / 100 - back)
    return None
GOAL_SILENCE, GOAL_RSS_KB = 2.5, 1024
worst = 0.0
events = [line.split() for line in open(sys.argv[2])]
print("outages (silence: in all up to the next fault or 60 s / after the server was back):")
for index, (kind, start, back) in enumerate(events):
    start, back = float(start), float(back)
    end = min(float(events[index + 1][1]) if index + 1 < len(events) else float(sys.argv[5]), start + 60)
    after = silence(back, end)
    worst = max(worst, after)
    to_sound = sound_after(back, end)
    shown = f"{to_sound:5.2f} s" if to_sound is not None else "  never"
    print(f"  {kind:8s} at {start:7.1f} s, back at {back:7.1f} s: silence {silence(start, end):5.2f} s, "
          f"after the return {after:4.2f} s; sound {shown} after the return"
          f"{'  <- over the goal' if after >= GOAL_SILENCE else ''}")
samples = [[int(field) for field in line.split()] for line in open(sys.argv[3]) if line.strip()]
rows = [(sample[0], sample[1]) for sample in samples]
print("RSS (minute: total kB, of it anonymous / file / shared memory; threads):")
for sample in samples:
    parts = f"{sample[2]:6d} / {sample[3]:6d} / {sample[4]:6d}; {sample[5]:2d}" if len(sample) >= 6 else ""
    print(f"  {sample[0] / 60:5.1f}: {sample[1]:6d}  {parts}")
base = int(sys.argv[4])
tail = [kb for t, kb in rows if t >= base * 60]
rss_ok = False
if len(tail) >= 2:
    growth, spread = tail[-1] - tail[0], max(tail) - min(tail)
    rss_ok = spread <= GOAL_RSS_KB
    print(f"RSS from minute {base} to the end: growth {growth / 1024:+.2f} MB, "
          f"spread (max - min) {spread / 1024:.2f} MB (goal <= 1 MB): {'PASS' if rss_ok else 'FAIL'}")
else:
    print("RSS: too few samples after minute", base, "for a judgement: FAIL")
silence_ok = bool(events) and worst < GOAL_SILENCE
print(f"worst silence after a server's return: {worst:.2f} s over {len(events)} outages "
      f"(goal < {GOAL_SILENCE} s): {'PASS' if silence_ok else 'FAIL'}")
sys.exit(0 if rss_ok and silence_ok else 1)
PY
